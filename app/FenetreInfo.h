#pragma once
// The calculation progress window: one borderless box with a centred line of
// text naming the phase of the calculation. One instance, made on first use
// (SharedWindow<FenetreInfo>()) and hidden, never closed, between calculations.
#include <QWidget>

#include <string>

class QLabel;

class FenetreInfo : public QWidget {
    Q_OBJECT
public:
    FenetreInfo();

    void Show();
    void SetMessage(const std::string& text);
    QString Message() const;
    // Redraws now, so the text shows although the calculation keeps the
    // event loop busy.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* Control() const;
    bool placed_ = false;
};
