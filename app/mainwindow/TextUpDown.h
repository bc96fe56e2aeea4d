#pragma once
// Spin arrows bound to a text box. An arrow reads the number in the box, steps
// it within the range and writes it back; whatever the user types stays as
// typed (a QSpinBox would rewrite or refuse it).

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace velatra {

class TextUpDown : public QWidget {
    Q_OBJECT
public:
    TextUpDown(QLineEdit* buddy, int minimum, int maximum, int increment, int value, QWidget* parent = nullptr);

    int Value() const { return value_; }
    void StepUp();
    void StepDown();

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

private:
    void Step(int direction);

    QPointer<QLineEdit> buddy_;
    int minimum_;
    int maximum_;
    int increment_;
    int value_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace velatra
