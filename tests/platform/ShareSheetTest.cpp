/*
 * Checks two ways of sharing a subject and a text. The Android sheet runs against a bridge that
 * records its calls, so the exact sequence can be compared; the clipboard sheet is given a copy
 * function and must report in its answer whether that function succeeded.
 */
#include <gtest/gtest.h>

#include "platform/AndroidShareSheet.h"
#include "platform/ClipboardShareSheet.h"
#include "platform/RecordingAndroidBridge.h"

TEST(AndroidShareSheet, SendsOnePlainTextIntentFromTheCurrentActivityWithoutAChooser) {
  platform::RecordingAndroidBridge bridge;
  platform::AndroidShareSheet sheet(bridge);
  EXPECT_EQ(sheet.Share("Bus Route", "GAME LINK HERE + DESCRIPTION"), "") << "Android's own sheet speaks";
  // #1 is the intent and #2 the activity, numbered as the bridge hands them out. The lists are
  // compared whole, so an extra, missing or reordered call fails the test.
  const std::vector<std::string> expected{
      "new android.content.Intent -> #1",
      "static android.content.Intent.ACTION_SEND -> \"android.intent.action.SEND\"",
      "call #1.setAction(\"android.intent.action.SEND\")",
      "call #1.setType(\"text/plain\")",
      "static android.content.Intent.EXTRA_SUBJECT -> \"android.intent.extra.SUBJECT\"",
      "call #1.putExtra(\"android.intent.extra.SUBJECT\", \"Bus Route\")",
      "static android.content.Intent.EXTRA_TEXT -> \"android.intent.extra.TEXT\"",
      "call #1.putExtra(\"android.intent.extra.TEXT\", \"GAME LINK HERE + DESCRIPTION\")",
      std::string("static ") + platform::AndroidShareSheet::kPlayerClass + ".currentActivity -> #2",
      "call #2.startActivity(#1)",
  };
  EXPECT_EQ(bridge.Calls(), expected);
}

TEST(ClipboardShareSheet, CopiesSubjectAndTextAndSaysWhetherItWorked) {
  std::string copied;
  bool works = true;
  // Both variables are captured by reference, so clearing works below makes the next copy fail.
  platform::ClipboardShareSheet sheet([&](const std::string& text) {
    copied = text;
    return works;
  });
  EXPECT_EQ(sheet.Share("Bus Route", "Come and drive"), platform::ClipboardShareSheet::kCopied);
  EXPECT_EQ(copied, "Bus Route\n\nCome and drive");
  works = false;
  EXPECT_EQ(sheet.Share("a", "b"), platform::ClipboardShareSheet::kNotCopied);
  // With no copy function, Share reports failure instead of calling it.
  platform::ClipboardShareSheet none(nullptr);
  EXPECT_EQ(none.Share("a", "b"), platform::ClipboardShareSheet::kNotCopied);
}
