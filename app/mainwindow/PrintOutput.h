// Printing the map picture: the print dialog's printer, or a PDF file when
// this machine has no printer.
#pragma once

#include <QImage>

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

// Paints the image at the top left corner of the page in its own physical
// size (15 twips per pixel) and ends the job. False when nothing could be printed.
bool PrintPicture(QPrinter& printer, const QImage& image);

}  // namespace velatra
