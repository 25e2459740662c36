#include "shell/ToolbarCustomizeDlg.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/MainFrame.h"
#include "shell/MenuTable.h"

namespace {

constexpr int kToolbarEntryRole = Qt::UserRole;

QString ToolbarEntryText(int id)
{
    if (id == 0)
        return CString("—— Διαχωριστικό ——").ToQString();
    CString text = CommandText(id);
    text.Remove('&');
    return text.ToQString();
}

} // namespace

CToolbarCustomizeDlg::CToolbarCustomizeDlg(CMainFrame* frame)
    : QDialog(frame), m_frame(frame), m_list(new QListWidget(this)),
      m_up(new QPushButton(CString("Πάνω").ToQString(), this)),
      m_down(new QPushButton(CString("Κάτω").ToQString(), this)),
      m_default(new QPushButton(CString("Επαναφορά").ToQString(), this))
{
    setWindowTitle(CString("Προσαρμογή εργαλειοθήκης").ToQString());
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QHBoxLayout;
    rows->addWidget(m_list, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {m_up, m_down, m_default}) {
        button->setAutoDefault(false);
        side->addWidget(button);
    }
    side->addStretch(1);
    rows->addLayout(side);
    layout->addLayout(rows);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_up, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
    connect(m_default, &QPushButton::clicked, this, [this] { RestoreDefault(); });
    resize(360, 480);
    Fill(frame != nullptr ? frame->MainToolbarLayout() : std::vector<std::pair<int, bool>>());
}

void CToolbarCustomizeDlg::Fill(const std::vector<std::pair<int, bool>>& layout)
{
    m_list->clear();
    for (const auto& [id, shown] : layout) {
        auto* item = new QListWidgetItem(ToolbarEntryText(id), m_list);
        if (id != 0 && m_frame != nullptr)
            item->setIcon(m_frame->Action(id)->icon());
        item->setData(kToolbarEntryRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<std::pair<int, bool>> CToolbarCustomizeDlg::Layout() const
{
    std::vector<std::pair<int, bool>> layout;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        layout.emplace_back(item->data(kToolbarEntryRole).toInt(), item->checkState() == Qt::Checked);
    }
    return layout;
}

void CToolbarCustomizeDlg::MoveCurrent(int step)
{
    const int row = m_list->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_list->count())
        return;
    QListWidgetItem* item = m_list->takeItem(row);
    m_list->insertItem(target, item);
    m_list->setCurrentRow(target);
}

void CToolbarCustomizeDlg::RestoreDefault()
{
    std::vector<std::pair<int, bool>> layout;
    if (m_frame != nullptr) {
        for (const auto& entry : m_frame->MainToolbarEntries())
            layout.emplace_back(entry.first, true);
    }
    Fill(layout);
}

void RunToolbarCustomization(CMainFrame* frame)
{
    if (frame == nullptr)
        return;
    CToolbarCustomizeDlg dialog(frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    frame->ApplyMainToolbarLayout(dialog.Layout());
    frame->SaveToolbarCustomization();
}
