/*
 * Exercises the log through static functions: lines written from one or two threads are captured,
 * counted by text and passed to sinks that are added and removed by id. The captured lines are
 * shared state, so each test clears them before checking them. Sinks are removed before the test
 * ends, since a lambda that refers to a test's locals must not outlive them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
  // Capturing does not depend on the sink: all three lines are here, while the sink, removed
  // before the last write, saw two.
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

TEST(DebugLog, SinksAreCalledOneLineAtATimeAndRemovedSinksAreDone) {
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  std::vector<std::string> seen;  // deliberately unguarded: the log serialises its sinks
  int id = DebugLog::AddSink([&](const DebugLog::Line& l) {
    // fetch_add returns the value before the add, so anything but 0 means another call is still
    // inside.
    if (inside.fetch_add(1) != 0) ++overlaps;
    std::this_thread::sleep_for(std::chrono::microseconds(20));  // a slow sink, as a file write is
    seen.push_back(l.text);
    inside.fetch_sub(1);
  });
  std::atomic<bool> go{false};
  std::thread t([&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < 2000; ++i) DebugLog::Write("worker");
  });
  go = true;
  for (int i = 0; i < 2000; ++i) DebugLog::Write("main");
  t.join();
  DebugLog::RemoveSink(id);
  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "worker"), 2000);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "main"), 2000);
  // A sink may log itself without deadlocking.
  int nested = DebugLog::AddSink([](const DebugLog::Line& l) {
    // Only "outer" writes again, so "inner" cannot set off an endless chain.
    if (l.text == "outer") DebugLog::Write("inner");
  });
  DebugLog::ClearCaptured();
  DebugLog::Write("outer");
  DebugLog::RemoveSink(nested);
  EXPECT_EQ(DebugLog::CapturedTexts(), (std::vector<std::string>{"outer", "inner"}));
}
