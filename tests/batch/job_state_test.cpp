/*
 * Tests the shared job record and input set. resetJobState restarts the counters and clears the
 * set, keeping the run mode and result size. acceptInputFile keeps at most one file, judged by its
 * name. subFolderText gives a path's folder below a root. Each test starts with startUp(true) and
 * console mode on.
 */
#include "batch/job_state.h"

#include <gtest/gtest.h>

#include "batch/start_up.h"
#include "platform/files.h"
#include "support/support.h"

namespace {

struct JobStateTest : testing::Test {
  TempFolder folder;
  void SetUp() override {
    startUp(true);
    job.consoleMode = 1;
  }
};

TEST_F(JobStateTest, resetStartsTheCountersAndKeepsTheRunMode) {
  job.runMode = "DEBUG";
  job.fileCounter = 9;
  job.resultWidth = 640;
  inputSet["/a.jpg"] = {};
  resetJobState();
  EXPECT_EQ(job.fileCounter, 1);
  // The random number is drawn again within 1..99999 on each reset.
  EXPECT_GE(job.randomNumber, 1);
  EXPECT_LE(job.randomNumber, 99999);
  EXPECT_EQ(job.runMode, "DEBUG");
  EXPECT_EQ(job.resultWidth, 640);
  EXPECT_TRUE(inputSet.empty());
  EXPECT_EQ(job.programFolder, programFolder());
  // The program folder is stored with its trailing "/".
  EXPECT_EQ(job.programFolder.back(), '/');
}

// A zero-byte file and a .png are refused and leave the accepted file in place. An accepted file
// replaces the one before it, so the set never holds more than one. The extension is matched
// regardless of case.
TEST_F(JobStateTest, acceptsOneFileWithAJpegExtension) {
  writeFile(folder.file("photo.JPEG"), "x");
  writeFile(folder.file("second.jpg"), "x");
  writeFile(folder.file("empty.jpg"), "");
  writeFile(folder.file("picture.png"), "x");
  EXPECT_TRUE(acceptInputFile(folder.file("photo.JPEG")));
  EXPECT_FALSE(acceptInputFile(folder.file("empty.jpg")));
  EXPECT_FALSE(acceptInputFile(folder.file("picture.png")));
  ASSERT_EQ(inputSet.size(), 1u);
  EXPECT_EQ(inputSet.begin()->first, folder.file("photo.JPEG"));
  EXPECT_TRUE(acceptInputFile(folder.file("second.jpg")));
  ASSERT_EQ(inputSet.size(), 1u);
  EXPECT_EQ(inputSet.begin()->first, folder.file("second.jpg"));
  // A missing file or a folder passes here and fails when it is loaded.
  EXPECT_TRUE(acceptInputFile(folder.file("missing.jpg")));
  createFolder(folder.file("folder.jpg"));
  EXPECT_TRUE(acceptInputFile(folder.file("folder.jpg")));
}

TEST_F(JobStateTest, subFolderTextIsTheFolderBelowTheRoot) {
  // The result keeps its trailing "/". A path outside the root, an empty root or an empty path all
  // give "".
  EXPECT_EQ(subFolderText("/in/trip/day1/a.jpg", "/in/"), "trip/day1/");
  EXPECT_EQ(subFolderText("/other/a.jpg", "/in/"), "");
  EXPECT_EQ(subFolderText("/in/a.jpg", ""), "");
  EXPECT_EQ(subFolderText("", "/in/"), "");
}

}  // namespace
