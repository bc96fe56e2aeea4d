// The least map window: a numbered child window with an empty map canvas and
// a text holder. It stands in for the full map window until that lands.
#pragma once

#include "MapWindow.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace velatra {

namespace platform {
class PictureSurface;
}

class frmDocumentBase : public QWidget, public MapWindow {
    Q_OBJECT

public:
    explicit frmDocumentBase(QWidget* parent = nullptr);
    ~frmDocumentBase() override;

    // The map canvas.
    platform::PictureSurface* picView = nullptr;

    QWidget* widget() override { return this; }
    bool LoadTextHolder(const QString& path) override;
    QImage PictureImage() const override;
    void Form_Load() override;
    void Form_Unload() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool unloaded_ = false;
};

}  // namespace velatra
