// The FTP client against a real FTP server on loopback: uploads in passive
// and active mode into a directory, with a login and anonymously, and the
// failures the exporter tells apart (a refused login, a missing directory)
// as well as the requests refused before anything is sent.
#include "platform/net/FtpClientComponent.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/mvtestfiles.h"
#include "tests/support/mvtestftpserver.h"

namespace {

// Gives each test a temporary folder with a local page.html and, inside it, the directory root
// that the server is started on, holding an empty site. Uploads are checked by reading root_ from
// disk and not through the client. root_ is initialised from folder_, so folder_ has to be
// declared first.
class FtpClient : public ::testing::Test {
protected:
    void SetUp() override {
        // create_directory makes one level only, so root_ must exist before site.
        std::filesystem::create_directory(root_);
        std::filesystem::create_directory(root_ / "site");
        WriteWholeFile(folder_ / "page.html", "<p>page</p>\n");
    }
    std::filesystem::path Local(const std::string& name) const { return folder_ / name; }
    // Widens the path byte by byte, which suits ASCII paths.
    static std::u16string Text(const std::filesystem::path& path) {
        const std::string text = path.string();
        return std::u16string(text.begin(), text.end());
    }

    mvtestfolder folder_;
    std::filesystem::path root_ = folder_ / "root";
};

TEST_F(FtpClient, UploadsIntoADirectoryInPassiveAndActiveMode) {
    mvtestftpserver server(root_, "teacher", "s3cret");
    ASSERT_TRUE(server.IsRunning()) << server.Log();
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        // A new client for each mode, so the second pass has to connect and change directory by
        // itself.
        FtpClientComponent client;
        client.SetHost(server.Host());
        client.SetUserName(u"teacher");
        client.SetPassword(u"s3cret");
        client.SetPassiveMode(passive);
        ASSERT_EQ(client.Connect(), 1) << client.LastError();
        ASSERT_EQ(client.ChangeRemoteDirectory(u"site"), 1) << client.LastError();
        // Each mode has its own file name, so a file left by the passive pass cannot satisfy the
        // active one. The space in the first name must arrive unchanged.
        const std::u16string name = passive ? u"passive page.html" : u"active.html";
        EXPECT_NE(client.PutFile(Text(Local("page.html")), name), 0) << client.LastError();
        client.Disconnect();
        EXPECT_EQ(ReadWholeFile(root_ / "site" / std::string(name.begin(), name.end())), "<p>page</p>\n");
    }
}

TEST_F(FtpClient, AnAnonymousLoginUploadsToo) {
    mvtestftpserver server(root_);
    ASSERT_TRUE(server.IsRunning()) << server.Log();
    FtpClientComponent client;
    client.SetHost(server.Host());
    client.SetUserName(u"anonymous");
    client.SetPassword(u"guest@example.com");
    ASSERT_EQ(client.Connect(), 1) << client.LastError();
    ASSERT_EQ(client.ChangeRemoteDirectory(u"/site"), 1) << "a directory from the root";
    EXPECT_NE(client.PutFile(Text(Local("page.html")), u"a.html"), 0);
    EXPECT_EQ(ReadWholeFile(root_ / "site" / "a.html"), "<p>page</p>\n");
}

TEST_F(FtpClient, RefusedLoginsMissingDirectoriesAndBadRequestsFail) {
    mvtestftpserver server(root_, "teacher", "s3cret");
    ASSERT_TRUE(server.IsRunning()) << server.Log();
    FtpClientComponent client;
    client.SetHost(server.Host());
    client.SetUserName(u"teacher");
    client.SetPassword(u"wrong");
    // The wrong password already shows at Connect, not only at the first upload.
    EXPECT_EQ(client.Connect(), 0);
    EXPECT_EQ(client.LastError(), CURLE_LOGIN_DENIED);
    EXPECT_EQ(client.ChangeRemoteDirectory(u"site"), 0) << "nothing works without a connection";
    // The same client tries again after the refusal; host and user name are kept, and only the
    // password is set anew.
    client.SetPassword(u"s3cret");
    ASSERT_EQ(client.Connect(), 1);
    EXPECT_EQ(client.ChangeRemoteDirectory(u"missing"), 0);
    EXPECT_EQ(client.LastError(), CURLE_REMOTE_ACCESS_DENIED);
    // Still in the login directory: an upload lands there.
    EXPECT_NE(client.PutFile(Text(Local("page.html")), u"top.html"), 0);
    EXPECT_TRUE(std::filesystem::exists(root_ / "top.html"));
    // The directory site does exist on the server, so "site/x.html" is refused for its form and
    // not for a missing target.
    for (const char16_t* name : {u"", u"..", u"site/x.html"}) {
        EXPECT_EQ(client.PutFile(Text(Local("page.html")), name), 0) << "a remote name is one name";
    }
    // A local file that cannot be found must fail without leaving an empty file on the server,
    // which the next line checks.
    EXPECT_EQ(client.PutFile(Text(Local("missing.html")), u"m.html"), 0);
    EXPECT_FALSE(std::filesystem::exists(root_ / "m.html"));
    // Hosts that would carry a login or a path are refused before anything is sent.
    for (const char16_t* host : {u"", u"user@127.0.0.1", u"127.0.0.1/x", u"127.0.0.1 x"}) {
        // A new client for each host, so LastError cannot be left over from the host before.
        FtpClientComponent other;
        other.SetHost(host);
        EXPECT_EQ(other.Connect(), 0);
        EXPECT_EQ(other.LastError(), CURLE_URL_MALFORMAT);
    }
}

} // namespace
