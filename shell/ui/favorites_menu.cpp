#include "shell/ui/favorites_menu.h"

#include "platform/ui/qt_big5.h"
#include "shell/favorites_folder.h"
#include "shell/ui/frame_icons.h"

#include <QAction>
#include <QMenu>

namespace {

QIcon KindIcon(FavoriteKind kind)
{
    switch (kind) {
    case kFavoriteFolder: return DrawToolbarImage(32856, true);
    case kFavoriteSsh: return DrawTabImage(2);
    case kFavoriteBbs: return DrawTabImage(1);
    default: return DrawTabImage(0);
    }
}

} // namespace

CFavoritesMenu::CFavoritesMenu(std::function<std::string()> folder, std::function<bool()> byName,
                               std::function<void(int)> chosen, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_byName(std::move(byName)), m_chosen(std::move(chosen))
{
}

void CFavoritesMenu::Attach(QMenu* popup)
{
    m_fixedItems[popup] = static_cast<int>(popup->actions().size());
    connect(popup, &QMenu::aboutToShow, this, [this, popup] { RefillTop(popup); });
}

std::string CFavoritesMenu::ItemPath(int id) const
{
    const int index = id - kFirstItemId;
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)] : std::string();
}

void CFavoritesMenu::RefillTop(QMenu* popup)
{
    m_items.clear();
    const QList<QAction*> actions = popup->actions();
    const auto fixed = m_fixedItems.find(popup);
    for (int i = fixed == m_fixedItems.end() ? 0 : fixed->second; i < actions.size(); ++i) {
        popup->removeAction(actions[i]);
        if (QMenu* sub = actions[i]->menu())
            sub->deleteLater();
        actions[i]->deleteLater();
    }
    BuildFavoritesMenu(m_folder(), popup, true);
}

void CFavoritesMenu::BuildFavoritesMenu(const std::string& folder, QMenu* menu, bool top)
{
    const auto entries = ListFavorites(folder, m_byName());
    if (entries.empty()) {
        // An empty subfolder shows "(Empty)" alone, its own two items too;
        // the top keeps its commands.
        if (!top)
            menu->clear();
        QAction* empty = menu->addAction(QStringLiteral("(Empty)"));
        empty->setData(kEmptyItemId);
        empty->setEnabled(false);
        return;
    }
    for (const auto& entry : entries) {
        const int id = kFirstItemId + static_cast<int>(m_items.size());
        // Past the command range the rest of the level stays out of the menu.
        if (id > kLastItemId)
            break;
        m_items.push_back(entry.path);
        const QString text = platform::QStringFromBig5(FavoriteMenuText(entry.name));
        if (entry.kind == kFavoriteFolder) {
            QMenu* sub = menu->addMenu(KindIcon(entry.kind), text);
            QAction* group = sub->addAction(QStringLiteral("群組開啟(&G)"));
            group->setData(id);
            connect(group, &QAction::triggered, this, [this, id] { m_chosen(id); });
            sub->addSeparator();
            const std::string path = entry.path;
            connect(sub, &QMenu::aboutToShow, this, [this, sub, path] {
                if (sub->actions().size() < 3)
                    BuildFavoritesMenu(path, sub, false);
            });
        } else {
            QAction* item = menu->addAction(KindIcon(entry.kind), text);
            item->setData(id);
            connect(item, &QAction::triggered, this, [this, id] { m_chosen(id); });
        }
    }
}
