#include <gtest/gtest.h>

#include <thread>

#include "engine/core/DebugLog.h"

using engine::DebugLog;

TEST(DebugLog, KeepsLinesInOrderWithTheirKindAndFeedsSinks) {
  DebugLog::ClearCaptured();
  std::vector<std::string> seen;
  int id = DebugLog::AddSink([&](const DebugLog::Line& l) { seen.push_back(l.text); });
  DebugLog::Write("first");
  DebugLog::WriteError("broken");
  DebugLog::RemoveSink(id);
  DebugLog::Write("after");
  auto lines = DebugLog::Captured();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].kind, DebugLog::Kind::kError);
  EXPECT_EQ(lines[2].text, "after");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "broken"}));
  EXPECT_EQ(DebugLog::Count("first"), 1);
}

TEST(DebugLog, AcceptsLinesFromAnotherThread) {
  DebugLog::ClearCaptured();
  std::thread t([] {
    for (int i = 0; i < 100; ++i) DebugLog::Write("worker");
  });
  for (int i = 0; i < 100; ++i) DebugLog::Write("main");
  t.join();
  EXPECT_EQ(DebugLog::Count("worker"), 100);
  EXPECT_EQ(DebugLog::Count("main"), 100);
}
