/*
 * Answers bridge calls from two tables and writes each one down as a line in calls_. New objects
 * and unknown static fields draw their references from the same counter, next_, so a number in the
 * lines stands for one object only. Describe gives values the same form in results and arguments.
 */
#include "platform/RecordingAndroidBridge.h"

namespace platform {

RecordingAndroidBridge::RecordingAndroidBridge() {
  // The values the Android runtime holds in these constants.
  textStatics_["android.content.Intent.ACTION_SEND"] = "android.intent.action.SEND";
  textStatics_["android.content.Intent.EXTRA_SUBJECT"] = "android.intent.extra.SUBJECT";
  textStatics_["android.content.Intent.EXTRA_TEXT"] = "android.intent.extra.TEXT";
}

std::string RecordingAndroidBridge::Describe(const Value& v) {
  if (v.isText) return "\"" + v.text + "\"";
  // next_ starts at 1, which leaves 0 free to mean null.
  return v.object == 0 ? "null" : "#" + std::to_string(v.object);
}

AndroidBridge::Ref RecordingAndroidBridge::NewObject(const std::string& className) {
  const Ref r = next_++;
  calls_.push_back("new " + className + " -> #" + std::to_string(r));
  return r;
}

AndroidBridge::Value RecordingAndroidBridge::GetStatic(const std::string& className,
                                                       const std::string& field) {
  const std::string key = className + "." + field;
  Value v;
  if (auto it = textStatics_.find(key); it != textStatics_.end()) {
    v = Value::Text(it->second);
  } else {
    // emplace leaves an existing entry alone: with next_ at 3, the first read of a field gives #3
    // and moves next_ to 4, and a second read gives #3 again.
    auto [slot, added] = objectStatics_.emplace(key, next_);
    if (added) ++next_;
    v = Value::Object(slot->second);
  }
  calls_.push_back("static " + key + " -> " + Describe(v));
  return v;
}

AndroidBridge::Value RecordingAndroidBridge::Call(Ref object, const std::string& method,
                                                  const std::vector<Value>& args) {
  std::string line = "call #" + std::to_string(object) + "." + method + "(";
  // Two arguments, the text a and object 2, give ("a", #2).
  for (std::size_t i = 0; i < args.size(); ++i) line += (i > 0 ? ", " : "") + Describe(args[i]);
  calls_.push_back(line + ")");
  return {};
}

}  // namespace platform
