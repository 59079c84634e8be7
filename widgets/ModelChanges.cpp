/*
 * Relays announcements through one hub object: Follow connects a callback to the hub's signal and
 * Announce emits it, so each follower filters by its own model.
 */
#include "widgets/ModelChanges.h"

#include <utility>

ModelChanges& ModelChanges::Hub()
{
    static ModelChanges hub;
    return hub;
}

void ModelChanges::Follow(QObject* follower, std::function<const ElemFin*()> shown, std::function<void()> changed)
{
    // Qt drops the connection with the follower.
    connect(&Hub(), &ModelChanges::Announced, follower,
            [shown = std::move(shown), changed = std::move(changed)](const ElemFin* model) {
                // `shown()` is asked at each announcement, so a window that switches models
                // follows its new one.
                if (model && shown() == model)
                    changed();
            });
}

void ModelChanges::Announce(const ElemFin& model) { emit Hub().Announced(&model); }
