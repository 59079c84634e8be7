#pragma once
// The tab indexes of the given controls, in the order one trip round the
// focus chain from `first` meets them.
#include <QWidget>

#include <map>
#include <vector>

inline std::vector<int> TabIndexesInFocusOrder(QWidget* first, const std::map<QWidget*, int>& index)
{
    std::vector<int> seen;
    QWidget* c = first;
    do {
        if (const auto it = index.find(c); it != index.end())
            seen.push_back(it->second);
        c = c->nextInFocusChain();
    } while (c != first);
    return seen;
}
