#include "PrintOutput.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velatra {

namespace {
// Points HOME at a fresh folder (with no folder settings of its own) for the life of the object.
class TemporaryHome {
public:
    TemporaryHome()
        : previousHome_(qgetenv("HOME"))
        , previousConfig_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(dir_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/.config")));
    }
    ~TemporaryHome()
    {
        qputenv("HOME", previousHome_);
        if (hadConfig_)
            qputenv("XDG_CONFIG_HOME", previousConfig_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray previousHome_;
    QByteArray previousConfig_;
    bool hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
};
}  // namespace

// The PDF file that stands in for a printer must be one the print dialog can write.
TEST(PrintOutput, PdfFileGoesToAFolderThatExists)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    struct Case {
        const char* name;
        bool documentsFolder;
        const char* expected;  // below the home folder
    };
    const Case cases[] = {
        {"documents folder", true, "/Documents/Velatra.pdf"},
        {"no documents folder", false, "/Velatra.pdf"},
    };
    for (const Case& c : cases) {
        TemporaryHome home;
        if (c.documentsFolder) QDir(home.path()).mkpath(QStringLiteral("Documents"));
        QPrinter printer;
        UsePdfWhenNoPrinter(printer);
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat) << c.name;
        EXPECT_EQ(printer.outputFileName().toStdString(), (home.path() + QString::fromLatin1(c.expected)).toStdString())
            << c.name;
    }
}

}  // namespace velatra
