#pragma once
// The windows that show a model follow its changes. Whatever changes a
// model's tables, switches or results (a calculation, done or failed, an
// edit in its main window, a settings dialog) announces it once done; every
// window that follows that model then redraws or recomputes what it shows.
//
// A follower is forgotten when it is destroyed, and an announcement reaches
// only the followers of that model: neither side holds the other, so main,
// graph and detail windows may close in any order.
#include "core/ElemFin.h"

#include <QObject>

#include <functional>

class ModelChanges : public QObject {
    Q_OBJECT
public:
    // From now on, as long as `follower` lives: `changed` after each
    // announcement about the model that `shown` gives at that moment.
    static void Follow(QObject* follower, std::function<const ElemFin*()> shown, std::function<void()> changed);
    // The model's tables, switches or results have changed.
    static void Announce(const ElemFin& model);

signals:
    void Announced(const ElemFin* model);

private:
    static ModelChanges& Hub();
};
