#pragma once
// The "我的最愛(&A)" popups of both main menus: each level is filled from the
// Favorites folder when it opens. Items carry ids from 12288 on; the table of
// their paths is emptied whenever the top popup opens.
#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QMenu;

class CFavoritesMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstItemId = 12288;
    static constexpr int kLastItemId = 29696;
    static constexpr int kEmptyItemId = 29953;

    // folder: the Favorites folder; byName: "bFavoriteSort"; chosen gets the
    // id of a picked shortcut or of a folder's "群組開啟(&G)".
    CFavoritesMenu(std::function<std::string()> folder, std::function<bool()> byName,
                   std::function<void(int)> chosen, QObject* parent);

    // Takes over a Favorites popup of one of the main menus; the items it
    // holds now (the commands on the folder) stay at its top.
    void Attach(QMenu* popup);
    // The path of an item id: a folder's ends in "/"; empty when unknown.
    std::string ItemPath(int id) const;

    // Fills the top popup anew (what opening it does).
    void RefillTop(QMenu* popup);

private:
    // top: the Favorites popup itself, whose fixed items stay when the
    // folder is empty.
    void BuildFavoritesMenu(const std::string& folder, QMenu* menu, bool top);

    std::function<std::string()> m_folder;
    std::function<bool()> m_byName;
    std::function<void(int)> m_chosen;
    std::vector<std::string> m_items;
    std::map<const QMenu*, int> m_fixedItems;
};
