// Where the main window puts its map windows inside its workspace: a new
// window and the cascade. Plain arithmetic on the workspace size, so that
// every window's title bar (its caption and buttons) stays within reach.
//
// A new map window takes the screen's width less 80 twips and its height less
// 1750 twips, whatever the workspace: its map is drawn at that size, so a user
// who enlarges the main window sees the whole map; the workspace scrolls to
// the part that does not fit. The cascade fits the windows into the workspace.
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

// The size of a new map window on a screen of `screen` pixels.
QSize NewChildSize(const QSize& screen);

// A new map window of size `wanted` that `others` open map windows precede:
// at the next cascade position, in its whole size.
QRect NewChildRect(const QSize& wanted, const QSize& area, int others, int step);

// `count` windows cascaded in `area`: one size for all, as large as lets the
// deepest of them end inside the workspace; the first rectangle is the
// window at the back.
QList<QRect> CascadeRects(int count, const QSize& area, int step);

}  // namespace velatra
