#include "app/scene/SaveNotice.h"

#include <gtest/gtest.h>

#include "platform/MemoryPreferenceStore.h"

using app::SaveNotice;

namespace {

std::string Drawn(const SaveNotice& notice) {
  app::RenderFrame frame;
  notice.AddTo(frame);
  std::string texts;
  for (const auto& e : frame.ui) {
    if (e.kind == app::UiKind::kText) texts += e.text + "|";
  }
  return texts;
}

}  // namespace

TEST(SaveNotice, AFailedWriteShowsTheBannerThenABadgeAndEachNewFailureIsReportedOnce) {
  platform::MemoryPreferenceStore store;
  SaveNotice notice;
  store.WriteInt("Cash", 10);
  EXPECT_EQ(notice.Update(store, 0.016f), "");
  EXPECT_EQ(notice.GetState(), SaveNotice::State::kSaving);
  EXPECT_EQ(Drawn(notice), "");

  store.FailWrites("No space left on device");
  store.WriteInt("Cash", 200);
  store.WriteInt("newwithincitylevel", 1);
  EXPECT_EQ(
      notice.Update(store, 0.016f),
      "progress could not be saved (No space left on device); 2 changes of this run kept in memory only");
  EXPECT_EQ(notice.GetState(), SaveNotice::State::kBanner);
  EXPECT_EQ(notice.Text(), "Progress could not be saved: No space left on device");
  EXPECT_NE(Drawn(notice).find("Progress could not be saved: No space left on device|"), std::string::npos);

  // Nothing new: no more lines; the banner gives way to the badge after its time.
  float shown = 0.0f;
  while (notice.GetState() == SaveNotice::State::kBanner && shown < 20.0f) {
    EXPECT_EQ(notice.Update(store, 0.5f), "");
    shown += 0.5f;
  }
  EXPECT_NEAR(shown, SaveNotice::kBannerSeconds, 0.51f);
  EXPECT_EQ(notice.GetState(), SaveNotice::State::kBadge);
  EXPECT_EQ(Drawn(notice), "Progress is not being saved|");

  store.WriteInt("Cash", 300);
  EXPECT_EQ(
      notice.Update(store, 0.016f),
      "progress could not be saved (No space left on device); 3 changes of this run kept in memory only");
  EXPECT_EQ(notice.GetState(), SaveNotice::State::kBanner) << "a new failure brings the banner back";
}

// A store that kept its values in memory from the start has nothing to report on stderr (its open
// message was printed), but the player is told at once that progress will not be kept.
class UnusableStore : public platform::MemoryPreferenceStore {
 public:
  std::string SaveProblem() const override { return "Read-only file system"; }
};

TEST(SaveNotice, AStoreUnusableFromTheStartIsShownBeforeAnythingIsLost) {
  UnusableStore store;
  SaveNotice notice;
  EXPECT_EQ(notice.Update(store, 0.016f), "");
  EXPECT_EQ(notice.GetState(), SaveNotice::State::kBanner);
  EXPECT_EQ(notice.Text(), "Progress will not be saved: Read-only file system");
}
