// Printing the map picture: the print dialog's printer, or a PDF file when
// this machine has no printer.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class QPrinter;

// With no printer installed, points the printer at a PDF file in the user's
// documents folder (the home folder when there is none), so the print dialog
// offers that file.

namespace velatra {

void UsePdfWhenNoPrinter(QPrinter& printer);

// The print dialog of every print of the application ("印刷"), on a printer
// prepared by UsePdfWhenNoPrinter; `selection` offers printing the selection.
// True when the user chose to print.
bool ChoosePrinter(QPrinter& printer, bool selection = false);

// Where a picture of `image` pixels lands on a page whose printable area is
// `printable` device units at `resolution` dots per inch: at its top left
// corner in the picture's own physical size (15 twips per pixel), or, when
// that is larger than the printable area, scaled down to it with its
// proportions kept, so that the whole map is printed.
QRectF PictureOnPage(const QSize& image, int resolution, const QSizeF& printable);

// Paints the image where PictureOnPage puts it and ends the job. False when
// nothing could be printed.
bool PrintPicture(QPrinter& printer, const QImage& image);

}  // namespace velatra
