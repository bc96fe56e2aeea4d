#pragma once
// A small box filled with one colour that reports clicks: the options
// dialog's colour boxes. The colour is kept as red + 256 * green + 65536 * blue.

#include <QFrame>
#include <cstdint>

namespace velatra {

class ColorBox : public QFrame {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t colour);
    QColor BackQColor() const;

    // Acts as a user's click on the box.
    void Click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int32_t backColor_ = 0xFFFFFF;
};

}  // namespace velatra
