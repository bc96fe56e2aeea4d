#include "PrintOutput.h"

#include "platform/ui.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace velatra {

void UsePdfWhenNoPrinter(QPrinter& printer)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A fresh account may have no documents folder; the dialog cannot write into a missing one.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder + QStringLiteral("/Velatra.pdf"));
}

bool ChoosePrinter(QPrinter& printer, bool selection)
{
    UsePdfWhenNoPrinter(printer);
    return velatra::platform::ui::choosePrinter(printer, QStringLiteral("印刷"), selection);
}

bool PrintPicture(QPrinter& printer, const QImage& image)
{
    if (image.isNull()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.drawImage(PictureOnPage(image.size(), printer.resolution(), printer.pageRect(QPrinter::DevicePixel).size()),
                      image);
    return painter.end();
}

QRectF PictureOnPage(const QSize& image, int resolution, const QSizeF& printable)
{
    // The screen shows the picture at 96 pixels per inch; the page keeps that size when it fits.
    const double scale = resolution / 96.0;
    QSizeF size(image.width() * scale, image.height() * scale);
    if (!size.isEmpty() && !printable.isEmpty() &&
        (size.width() > printable.width() || size.height() > printable.height()))
        size = size.scaled(printable, Qt::KeepAspectRatio);
    return QRectF(QPointF(0, 0), size);
}

}  // namespace velatra
