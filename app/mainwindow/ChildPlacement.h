// Where the main window puts its map windows inside its workspace: a new
// window and the cascade. Plain arithmetic on the workspace size, so that
// every window's title bar (its caption and buttons) stays within reach.
//
// Windows are cascaded from the top left corner, one title-bar height apart.
// A cascade runs only as deep as leaves each window at least half the
// workspace in both directions; further windows start again at the corner.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace velatra {

// How many positions a cascade in `area` offers with steps of `step` pixels (at least 1).
int CascadeDepth(const QSize& area, int step);

// A new map window that `others` open map windows precede: the next cascade
// position, with the size it asks for reduced to what fits the workspace
// from there.
QRect NewChildRect(const QSize& wanted, const QSize& area, int others, int step);

// `count` windows cascaded in `area`: one size for all, as large as lets the
// deepest of them end inside the workspace; the first rectangle is the
// window at the back.
QList<QRect> CascadeRects(int count, const QSize& area, int step);

}  // namespace velatra
