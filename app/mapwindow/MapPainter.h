// Inside the drawing: the coordinate files a window's repaints read, kept
// from one Draw to the next (the library is read-only, so a repaint after a
// zoom does not read and decode the same files again), and the busy pointer.
#pragma once

#include "CoordLibrary.h"
#include "MapDrawing.h"

#include <QString>

#include <map>
#include <vector>

namespace velatra {

// The blocks of one coordinate file; an unreadable file has none.
struct CachedCoordFile {
    bool ok = false;
    std::vector<CoordBlock> blocks;
    std::vector<int> skipped;  // records passed over: numbers out of range
};

// The outline of one prefecture (<pp>sk.dat): rings and their box.
struct CachedOutline {
    bool ok = false;
    std::vector<CoordRing> rings;
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    std::vector<int> skipped;  // records passed over: numbers out of range
};

struct MapDrawing::Impl {
    std::map<QString, CachedCoordFile> areaFiles;  // by path
    std::map<QString, CachedOutline> outlines;     // by path
    void clear()
    {
        areaFiles.clear();
        outlines.clear();
    }
    const CachedCoordFile& areaFile(const QString& path);
    const CachedOutline& outline(const QString& path);
};

// The hourglass while it lives (only with a widget application).
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool active_ = false;
};

}  // namespace velatra
