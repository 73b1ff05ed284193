// Calls that arrive while a walk runs: the walk logs, and logging lets the application run what was
// posted to it, so the host's calls run in the middle of the walk.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/widgets/Application.h"
#include "tests/addin/ServerFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/EventDisplay.h"

namespace tw::addin::test {
namespace {

using plat::Variant;
namespace fs = std::filesystem;

TEST_F(TServerTest, StopRefreshAndPreviewPostedIntoAWalk) {
  tw::test::TempFolder folder;
  fs::copy(TARNWICK_EXAMPLES_DIR "/project", folder.Path() / "project", fs::copy_options::recursive);
  ASSERT_EQ(Invoke("Start", {Rose()}), kSuccess);
  ASSERT_EQ(Invoke("OpenDelphiProject", {Variant::FromUtf8((folder.Path() / "project" / "Painter.dpr").string())}),
            kSuccess);

  std::vector<TCallResult> during;
  plat::WideString preview = u"unset";
  plat::Application().Post([&] {
    during.push_back(Invoke("Stop"));
    during.push_back(Invoke("Refresh"));
    during.push_back(Invoke("PreviewImage", {Rose(), Variant::Ref(preview)}));
  });
  EXPECT_EQ(Invoke("ReverseEngineer"), kSuccess);
  ASSERT_EQ(during.size(), 3u) << "the calls ran inside the walk";
  EXPECT_EQ(during[0], kSuccess) << "the stop waits for the walk";
  EXPECT_EQ(during[1], Failure(kBusy));
  // The walk went on with its log: the preview asked for meanwhile kept it.
  ASSERT_NE(ui::theEventDisplay, nullptr);
  const std::string log = ui::theEventDisplay->Contents->Text();
  EXPECT_NE(log.find("Refreshing views..."), std::string::npos) << log;
  EXPECT_NE(log.find("Refresh complete"), std::string::npos) << log;
  EXPECT_TRUE(TServer::IsStarted()) << "the stop runs once the walk has returned";

  plat::Application().ProcessMessages();
  EXPECT_FALSE(TServer::IsStarted());
  EXPECT_EQ(Windows(), "");
  EXPECT_EQ(HostReferences(), 1);
}

}  // namespace
}  // namespace tw::addin::test
