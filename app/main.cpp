// Velatra, the disease map application.
#include "StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velatra"));
    if (!Main()) return 1;
    return QApplication::exec();
}
