// Spin arrows bound to a text box, for the control panel: an arrow reads the
// number in the box, steps it by one within the range, writes it back and
// then reports Change (the box's own handlers see the text change first).
// Typed text stays as typed; a box without a number steps from the minimum.
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace velatra {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void Change();

private:
    void Step(int direction);

    QPointer<QLineEdit> buddy_;
    int minimum_;
    int maximum_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace velatra
