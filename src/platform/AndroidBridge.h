#pragma once

#include <string>
#include <vector>

namespace platform {

/// The engine's bridge to the Android runtime: create Java objects, read static fields and call
/// methods by name. On a phone it rests on the JNI; the desktop has no Android runtime, and tests
/// use RecordingAndroidBridge.
class AndroidBridge {
 public:
  /// A Java object held by the bridge; 0 is null.
  using Ref = int;

  /// A Java value passed to or returned from a call: an object or a string.
  struct Value {
    Ref object = 0;
    std::string text;
    bool isText = false;

    static Value Object(Ref r) { return {r, {}, false}; }
    static Value Text(std::string s) { return {0, std::move(s), true}; }
    bool operator==(const Value& o) const {
      return object == o.object && text == o.text && isText == o.isText;
    }
  };

  virtual ~AndroidBridge() = default;

  /// A new object of className made by its constructor without arguments.
  virtual Ref NewObject(const std::string& className) = 0;
  /// The static field of a class.
  virtual Value GetStatic(const std::string& className, const std::string& field) = 0;
  /// Calls an instance method by name with the arguments given; its result (null for void).
  virtual Value Call(Ref object, const std::string& method, const std::vector<Value>& args) = 0;
};

}  // namespace platform
