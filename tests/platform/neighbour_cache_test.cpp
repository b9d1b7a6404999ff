#include "platform/neighbour_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"

namespace platform {
namespace {

// A stand-in `ip` program that writes its arguments to a file next to it, so the test sees
// exactly what would have run without touching the system's table.
std::string WriteFakeIp(const testsupport::ScratchDir& dir, const std::string& body) {
  const std::string path = dir.File("ip");
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(IpNeighbourFlushTest, RunsIpNeighFlushForTheAddressWithoutAShell) {
  testsupport::ScratchDir dir;
  const std::string args = dir.File("args");
  WriteFakeIp(dir, "printf '%s|' \"$@\" > '" + args + "'");
  const IpNeighbourFlush flush({dir.path()});
  EXPECT_EQ(flush.ProgramPath(), dir.File("ip"));
  EXPECT_EQ(flush.Run(0x7F004609u), IpNeighbourFlush::Result::Ran);
  // Each word arrives as its own argument: nothing went through a shell's word splitting.
  EXPECT_EQ(ReadAll(args), "neigh|flush|to|127.0.70.9|");
}

TEST(IpNeighbourFlushTest, NothingRunsWithoutAnIpProgram) {
  testsupport::ScratchDir empty;
  testsupport::ScratchDir other;
  const IpNeighbourFlush flush({empty.path(), other.path() + "/missing"});
  EXPECT_EQ(flush.ProgramPath(), "");
  EXPECT_EQ(flush.Run(0x7F004609u), IpNeighbourFlush::Result::NoProgram);
}

TEST(IpNeighbourFlushTest, AProgramThatHangsIsEndedAfterTheWait) {
  testsupport::ScratchDir dir;
  WriteFakeIp(dir, "exec sleep 30");
  const IpNeighbourFlush flush({dir.path()}, std::chrono::milliseconds(100));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(flush.Run(0x7F00460Au), IpNeighbourFlush::Result::Failed);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(IpNeighbourFlushTest, DefaultSearchEndsWithTheSystemDirectories) {
  const auto dirs = IpNeighbourFlush::DefaultSearchDirs();
  ASSERT_GE(dirs.size(), 4u);
  EXPECT_EQ(dirs.back(), "/bin");
  EXPECT_EQ(DottedAddress(0xC0A80164u), "192.168.1.100");
}

}  // namespace
}  // namespace platform
