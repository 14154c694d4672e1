#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/AndroidBridge.h"

namespace platform {

/// Test double of the Android bridge: answers like the Android runtime for the fields it knows
/// (the intent constants), hands out fresh object references for everything else, and keeps every
/// call as one line of text, e.g. `new android.content.Intent -> 1`,
/// `static android.content.Intent.ACTION_SEND -> "android.intent.action.SEND"`,
/// `call 1.setAction("android.intent.action.SEND")`.
class RecordingAndroidBridge : public AndroidBridge {
 public:
  RecordingAndroidBridge();

  Ref NewObject(const std::string& className) override;
  Value GetStatic(const std::string& className, const std::string& field) override;
  Value Call(Ref object, const std::string& method, const std::vector<Value>& args) override;

  const std::vector<std::string>& Calls() const { return calls_; }
  /// Text form of a value in the call lines: "text" in quotes, objects as #ref, null as null.
  static std::string Describe(const Value& v);

 private:
  std::map<std::string, std::string> textStatics_;
  std::map<std::string, Ref> objectStatics_;
  Ref next_ = 1;
  std::vector<std::string> calls_;
};

}  // namespace platform
