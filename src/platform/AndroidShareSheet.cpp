/*
 * Fills a send intent through the bridge and hands it to the running activity, ending in an empty
 * message whatever the calls return.
 */
#include "platform/AndroidShareSheet.h"

namespace platform {

std::string AndroidShareSheet::Share(const std::string& subject, const std::string& body) {
  using V = AndroidBridge::Value;
  const AndroidBridge::Ref intent = bridge_.NewObject(kIntentClass);
  bridge_.Call(intent, "setAction", {bridge_.GetStatic(kIntentClass, "ACTION_SEND")});
  bridge_.Call(intent, "setType", {V::Text("text/plain")});
  bridge_.Call(intent, "putExtra", {bridge_.GetStatic(kIntentClass, "EXTRA_SUBJECT"), V::Text(subject)});
  bridge_.Call(intent, "putExtra", {bridge_.GetStatic(kIntentClass, "EXTRA_TEXT"), V::Text(body)});
  // Looked up on each share, so no activity reference is kept between calls.
  const V activity = bridge_.GetStatic(kPlayerClass, "currentActivity");
  bridge_.Call(activity.object, "startActivity", {V::Object(intent)});
  return {};
}

}  // namespace platform
