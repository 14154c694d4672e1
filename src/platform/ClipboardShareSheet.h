#pragma once

#include <functional>
#include <string>

#include "platform/ShareSheet.h"

namespace platform {

/// The desktop share: the subject and the text go to the clipboard (subject, a blank line, the
/// text), ready to paste into any app, and the player is told so. The front end supplies the
/// clipboard; tests record what it is given.
class ClipboardShareSheet : public ShareSheet {
 public:
  /// Puts text on the clipboard; returns whether it is there.
  using Copy = std::function<bool(const std::string&)>;

  static constexpr const char* kCopied = "Copied to the clipboard - paste it anywhere to share";
  static constexpr const char* kNotCopied = "The clipboard cannot be used; nothing was copied";

  explicit ClipboardShareSheet(Copy copy) : copy_(std::move(copy)) {}
  std::string Share(const std::string& subject, const std::string& body) override;

  /// What goes on the clipboard for a share.
  static std::string ClipboardText(const std::string& subject, const std::string& body);

 private:
  Copy copy_;
};

}  // namespace platform
