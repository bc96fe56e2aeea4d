#include "PrintOutput.h"

#include "AppSandbox.h"
#include "StartUp.h"
#include "frmMain.h"
#include "frmText.h"
#include "platform/scripted_responder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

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

// Without a printer every print of the application writes the same file:
// the main window's result text and map, and the result window's own print.
TEST(PrintOutput, EveryPrintUsesOneFileWhenThereIsNoPrinter)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    TemporaryHome home;
    AppSandbox box;
    box.installWithoutInstallers();
    velatra::platform::ScriptedResponder responder;
    ASSERT_TRUE(Main());
    box.writeData(QStringLiteral("tmp.out$1"), " /*\r\n SMR report\r\n*/\r\n");
    const QString pdf = home.path() + QStringLiteral("/Velatra.pdf");

    const struct {
        const char* name;
        std::function<void()> print;
    } prints[] = {
        {"result text", [] { MainWindow()->mnuFilePrintText->trigger(); }},
        {"map", [] { MainWindow()->mnuFilePrintMap->trigger(); }},
        {"result window", [] { TextForm().Rtf(), TextForm().cmdPrint->click(); }},
    };
    for (const auto& p : prints) {
        QFile::remove(pdf);
        responder.push(velatra::platform::ui::Answer::Ok);  // the dialog's choice as it stands
        p.print();
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << p.name;
        EXPECT_TRUE(file.read(5) == "%PDF-") << p.name;
    }
    EXPECT_EQ(responder.shown().size(), 3u);
}

}  // namespace velatra

namespace velatra {

// A map wider than the page is printed whole: scaled down to the printable
// area of an A4 page with its proportions; a map that fits keeps its size.
TEST(PrintOutput, AMapLargerThanThePageIsScaledDownToItWhole)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("map.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QSizeF printable = printer.pageRect(QPrinter::DevicePixel).size();
    const double perPixel = printer.resolution() / 96.0;

    const QRectF wide = PictureOnPage({2000, 1000}, printer.resolution(), printable);
    EXPECT_EQ(wide.topLeft(), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(wide.width(), printable.width());
    EXPECT_DOUBLE_EQ(wide.height(), printable.width() / 2);
    EXPECT_TRUE(QRectF(QPointF(0, 0), printable).contains(wide));

    const QRectF tall = PictureOnPage({600, 3000}, printer.resolution(), printable);
    EXPECT_DOUBLE_EQ(tall.height(), printable.height());
    EXPECT_DOUBLE_EQ(tall.width(), printable.height() / 5);

    const QRectF small = PictureOnPage({400, 300}, printer.resolution(), printable);
    EXPECT_EQ(small, QRectF(0, 0, 400 * perPixel, 300 * perPixel));

    QImage map(2000, 1000, QImage::Format_RGB32);
    map.fill(Qt::red);
    EXPECT_TRUE(PrintPicture(printer, map));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("map.pdf"))).size(), 0);
}

}  // namespace velatra
