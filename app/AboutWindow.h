#pragma once
// The about window: the program's picture, an author credit, two contact
// lines, a version line and "OK", which hides it. One instance, made on the
// first about command (SharedWindow<aproposelemfin>()), never closed.
#include <QPixmap>
#include <QWidget>

class aproposelemfin : public QWidget {
    Q_OBJECT
public:
    aproposelemfin();

    void Show();
    void PushButton1_Action();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();

    QPixmap backdrop_;
    bool placed_ = false;
};
