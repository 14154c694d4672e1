/*
 * Joins subject and body into one text and turns the copy's outcome into the message returned.
 */
#include "platform/ClipboardShareSheet.h"

namespace platform {

std::string ClipboardShareSheet::ClipboardText(const std::string& subject, const std::string& body) {
  return subject + "\n\n" + body;
}

std::string ClipboardShareSheet::Share(const std::string& subject, const std::string& body) {
  // An empty copy_ counts as a failed copy; calling it would throw.
  return copy_ && copy_(ClipboardText(subject, body)) ? kCopied : kNotCopied;
}

}  // namespace platform
