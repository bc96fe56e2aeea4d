// Velatra, the disease map application.
#include "CalculationLinks.h"
#include "ControlPanelLinks.h"
#include "Links.h"
#include "MainWindowLinks.h"
#include "MapWindowLinks.h"
#include "StartUp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velatra"));
    // The interface is Japanese: the standard buttons and dialogs of the
    // toolkit ("はい", "いいえ", "キャンセル", file and print dialogs) follow it.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&toolkitTexts);
    }
    // The rooms meet only through the links registry, filled once here.
    velatra::Links& links = velatra::AppLinks();
    velatra::RegisterMainWindowLinks(links);
    velatra::RegisterMapWindowLinks(links);
    velatra::RegisterControlPanelLinks(links);
    velatra::RegisterCalculationLinks(links);
    if (!velatra::Main()) return 1;
    return QApplication::exec();
}
