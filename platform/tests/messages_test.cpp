// Every failure text of the platform layer reaches the user in a message box:
// each is Japanese, names its paths, and a missing file reads
// "ファイル：" + path + "がありません".
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <functional>

namespace stdfs = std::filesystem;
using namespace velatra::platform;

namespace {

// One failure to check: fail runs the failing call and returns its message, paths lists what must
// appear in that message verbatim, and a non-empty exact must equal the whole message.
struct Case {
    const char* name;
    std::function<QString()> fail;  // provokes the failure, gives its text
    QStringList paths;              // paths the text names
    QString exact = {};             // the whole text, where its form is fixed
};

// Japanese: apart from the paths it names, the text holds no Latin letters.
void expectJapanese(const Case& c, const QString& text)
{
    // ASSERT leaves only this helper, so an empty message fails its own case and the loop in the
    // test goes on with the next case.
    ASSERT_FALSE(text.isEmpty()) << c.name;
    QString rest = text;
    for (const QString& path : c.paths) {
        EXPECT_TRUE(text.contains(path)) << c.name << ": " << text.toStdString();
        // Paths carry Latin letters of their own, such as the drive letter and the folder name
        // full, so each is cut from the copy before the letter check.
        rest.remove(path);
    }
    EXPECT_FALSE(rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << c.name << ": " << text.toStdString();
    // Only the cases with a fixed form set exact; for the rest the letter check is the whole
    // requirement.
    if (!c.exact.isEmpty()) {
        EXPECT_EQ(text, c.exact) << c.name;
    }
}

class PlatformMessages : public ::testing::Test {
protected:
    // Each test starts from an emptied root: remove_all works on the host path fs::toHost maps
    // kRoot to, then the folders and files the cases rely on are recreated.
    void SetUp() override
    {
        stdfs::remove_all(fs::toHost(kRoot));
        ASSERT_TRUE(fs::MkDir(kRoot));
        ASSERT_TRUE(fs::MkDir(kRoot + "\\full"));
        // The file inside full is what makes RmDir of that folder fail in the holds-files case.
        ASSERT_EQ(text::writeLines(kRoot + "\\full\\a.txt", {"a"}), text::Status::Ok);
        std::ofstream(fs::toHost(kRoot + "\\bad.txt"), std::ios::binary) << "ab\x81\x20";
        // Plain text under an .exe name, so starting it fails as no program rather than as a
        // missing file.
        std::ofstream(fs::toHost(kRoot + "\\plain.exe")) << "not a program\n";
    }
    const QString kRoot = QStringLiteral("C:\\メッセージ");
};

// Runs one fs call that must fail and returns the message it wrote; a call that succeeds is
// reported here.
QString fsError(const std::function<bool(QString*)>& call)
{
    QString error;
    EXPECT_FALSE(call(&error));
    return error;
}

}  // namespace

TEST_F(PlatformMessages, EveryFailureTextIsJapanese)
{
    const QString missing = kRoot + "\\無い.dat";
    const QString noFolder = kRoot + "\\無いフォルダ";
    // Where a case targets something inside a missing folder, its message must name the full
    // target, not just that folder.
    const Case cases[] = {
        {"folder on an unmapped drive",
         [] { return fsError([](QString* e) { return fs::MkDir("Q:\\x", e); }); },
         {"Q:\\x"}},
        {"folder in a missing folder",
         [&] { return fsError([&](QString* e) { return fs::MkDir(noFolder + "\\x", e); }); },
         {noFolder + "\\x"}},
        {"remove a missing folder",
         [&] { return fsError([&](QString* e) { return fs::RmDir(noFolder, e); }); },
         {noFolder},
         "フォルダ：" + noFolder + "がありません"},
        {"remove a folder that holds files",
         [&] { return fsError([&](QString* e) { return fs::RmDir(kRoot + "\\full", e); }); },
         {kRoot + "\\full"}},
        {"copy a missing file",
         [&] { return fsError([&](QString* e) { return fs::CopyFile(missing, kRoot + "\\b.dat", e); }); },
         {missing},
         fs::MissingFileText(missing)},
        {"copy onto a folder",
         [&] { return fsError([&](QString* e) { return fs::CopyFile(kRoot + "\\bad.txt", kRoot + "\\full", e); }); },
         {kRoot + "\\full"}},
        {"copy into a missing folder",
         [&] {
             return fsError([&](QString* e) { return fs::CopyFile(kRoot + "\\bad.txt", noFolder + "\\b.txt", e); });
         },
         {noFolder + "\\b.txt"}},
        {"delete a missing file",
         [&] { return fsError([&](QString* e) { return fs::DeleteFile(missing, e); }); },
         {missing}},
        {"delete a file the system keeps",
         [] { return fsError([](QString* e) { return fs::DeleteFile("Z:\\proc\\version", e); }); },
         {"Z:\\proc\\version"}},
        {"read a missing file",
         [&] { return text::readAll(missing).error; },
         {missing},
         "ファイル：" + missing + "がありません"},
        {"read lines of a missing file", [&] { return text::readLines(missing).error; }, {missing}},
        {"read a file that is not code page 932",
         [&] { return text::readAll(kRoot + "\\bad.txt").error; },
         {kRoot + "\\bad.txt"}},
        {"write into a missing folder",
         [&] {
             QString e;
             EXPECT_NE(text::writeLines(noFolder + "\\c.txt", {"c"}, &e), text::Status::Ok);
             return e;
         },
         {noFolder + "\\c.txt"}},
        {"write what code page 932 cannot hold",
         [&] {
             QString e;
             // The text is outside code page 932, so writeLines must refuse it and name the target
             // file.
             EXPECT_NE(text::writeLines(kRoot + "\\d.txt", {QStringLiteral("편집")}, &e), text::Status::Ok);
             return e;
         },
         {kRoot + "\\d.txt"}},
        {"start a missing program",
         [&] {
             QString e;
             // start signals failure with nullptr and fills e; startDetached below returns false
             // instead.
             EXPECT_EQ(process::start(missing, kRoot, &e), nullptr);
             return e;
         },
         {missing}},
        {"start in a missing folder",
         [&] {
             QString e;
             EXPECT_EQ(process::start(kRoot + "\\plain.exe", noFolder, &e), nullptr);
             return e;
         },
         {noFolder}},
        {"start a file that is no program",
         [&] {
             QString e;
             EXPECT_EQ(process::start(kRoot + "\\plain.exe", kRoot, &e), nullptr);
             return e;
         },
         {kRoot + "\\plain.exe"}},
        {"start a missing program on its own",
         [&] {
             QString e;
             EXPECT_FALSE(process::startDetached(missing, {}, kRoot, &e));
             return e;
         },
         {missing}},
    };
    for (const Case& c : cases) expectJapanese(c, c.fail());
}

// Failures this test cannot provoke everywhere (a file that cannot be opened
// or read) are written as the others are: the layer's sources hold no Latin
// text in any failure message.
TEST(PlatformMessageSources, NoFailureTextIsWrittenInLatinLetters)
{
    for (const char* name : {"fs.cpp", "text.cpp", "process.cpp"}) {
        // The sources are read through the VELATRA_SOURCE_DIR prefix, so this test needs the
        // source tree at run time.
        QFile file(QStringLiteral(VELATRA_SOURCE_DIR "/platform/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString source = QString::fromUtf8(file.readAll());
        // Each statement that gives an error text, up to its end.
        static const QRegularExpression statement(QStringLiteral(R"((setError\(error,|\*error = )[^;]*;)"));
        // Matches one double-quoted literal, stepping over backslash escapes so an escaped quote
        // does not end it; only quoted text is checked, so variable names in the same statement
        // may hold Latin letters.
        static const QRegularExpression literal(QStringLiteral(R"("([^"\\]|\\.)*")"));
        int statements = 0;
        for (auto m = statement.globalMatch(source); m.hasNext();) {
            const QString text = m.next().captured(0);
            ++statements;
            for (auto l = literal.globalMatch(text); l.hasNext();) {
                const QString quoted = l.next().captured(0);
                EXPECT_FALSE(quoted.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                    << name << ": " << text.toStdString();
            }
        }
        // No matches would mean the pattern no longer finds the error statements, and the letter
        // check would then pass with nothing checked.
        EXPECT_GT(statements, 0) << name;
    }
}
