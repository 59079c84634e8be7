#pragma once
// The small window that holds the menu bar while no document window is open.
// It answers no command itself; closing it is the quit command.
#include <QWidget>

class Menu;

class MenuOnlyWindow : public QWidget {
    Q_OBJECT
public:
    explicit MenuOnlyWindow(const Menu& bar);

protected:
    void closeEvent(QCloseEvent* e) override;
};
