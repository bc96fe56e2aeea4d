/*
 * A frameless, always-on-top splash window that ignores the mouse. A painted logo sits on the
 * left, and the product, platform and version labels sit on the right, all inside one raised
 * frame. ShowNow centres the window, paints it at once and handles pending non-input events, so it
 * appears before loading keeps the event loop busy.
 */
#include "frmSplash.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "AppIcons.h"
#include "VersionInfo.h"

namespace velatra {

namespace {

// If the first font family is missing, Qt falls back to the second one in the list.
QFont LabelFont(double points)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// The splash picture: a plain emblem of coloured classes over a map grid.
QPixmap LogoPicture()
{
    // A 20-pixel grid is drawn first, then four ellipses, each smaller and moving up and to the
    // right. At i=0 the centre is (110,170) with radii 70×55; at i=3 it is (215,80) with radii
    // 34×25.
    QPixmap picture(326, 285);
    picture.fill(QColor(236, 242, 250));
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(170, 185, 205), 1));
    for (int x = 0; x < 326; x += 20) painter.drawLine(x, 0, x, 284);
    for (int y = 0; y < 285; y += 20) painter.drawLine(0, y, 325, y);
    const QColor classes[] = {QColor(255, 236, 179), QColor(255, 183, 77), QColor(239, 108, 0), QColor(183, 28, 28)};
    painter.setPen(QPen(Qt::black, 2));
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(classes[i]);
        painter.drawEllipse(QPoint(110 + 35 * i, 170 - 30 * i), 70 - 12 * i, 55 - 10 * i);
    }
    return picture;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , fraMainFrame(new QFrame(this))
    , picLogo(new QLabel(fraMainFrame))
    , lblCompanyProduct(new QLabel(QStringLiteral("Velatra"), fraMainFrame))
    , lblPlatform(new QLabel(QStringLiteral("for Windows"), fraMainFrame))
    , lblVersion(new QLabel(fraMainFrame))
{
    // Mouse events pass through the window, so clicks reach what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowIcon(AppIcon());
    fraMainFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    picLogo->setPixmap(LogoPicture());
    picLogo->setFixedSize(326, 285);
    lblCompanyProduct->setFont(LabelFont(18));
    lblPlatform->setFont(LabelFont(15.75));
    lblVersion->setFont(LabelFont(12));
    lblVersion->setText(QStringLiteral("Version ") + VersionText(CurrentVersion()));

    auto* inner = new QGridLayout(fraMainFrame);
    inner->setContentsMargins(12, 12, 12, 12);
    inner->setHorizontalSpacing(24);
    // The logo spans four rows. Row 2 stays empty, which pushes the version label down to the
    // bottom.
    inner->addWidget(picLogo, 0, 0, 4, 1);
    inner->addWidget(lblCompanyProduct, 0, 1, Qt::AlignBottom);
    inner->addWidget(lblPlatform, 1, 1, Qt::AlignTop);
    inner->addWidget(lblVersion, 3, 1, Qt::AlignRight | Qt::AlignBottom);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(fraMainFrame);
    // The window is fixed at the size its layout asks for.
    setFixedSize(sizeHint());
}

void frmSplash::ShowNow()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // repaint paints at once, and processEvents lets the window system show it while user input is
    // still held back.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace velatra
