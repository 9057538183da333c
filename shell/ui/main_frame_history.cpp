// The frame's side of the typed-address history and the address drop list.
#include "shell/ui/main_frame.h"

#include <QListWidget>

#include "shell/ui/address_list.h"

void CMainFrame::LoadTypedHistory()
{
    m_history.Load(m_profile, ZeltoIniPath());
}

void CMainFrame::SaveTypedHistory()
{
    m_history.Save(m_profile, ZeltoIniPath());
}

void CMainFrame::RecordAddress(const std::string& address)
{
    m_history.Add(address);
}

int CMainFrame::FillDropList(CAddressList& list, int kind)
{
    if (list.List())
        list.List()->clear();
    const std::vector<std::string> items = m_history.Fill(kind, false);
    for (size_t i = 0; i < items.size(); ++i)
        list.AddItem(int(i), items[i]);
    return int(items.size());
}

void CMainFrame::OnDropListPick()
{
    if (!m_pAddressList->IsCreated())
        return;
    m_pAddressList->DestroyWindow();
    OnBbsConnect(m_bStateAddressOpenInNew != 0);
}

void CMainFrame::OnClearHistory()
{
    m_history.Clear(m_profile, ZeltoIniPath());
}
