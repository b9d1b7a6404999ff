/*
 * Builds and runs the main window: a menu bar, the connection bar and a tab widget with four tabs,
 * and the printer link that pages reach through SendToPrinter, BeginTransfer and EndTransfer. The
 * constructor's order matters: the language menus come first, the maintenance menu comes after the
 * pages because its actions connect to the receipt page, and the captions and shared page look
 * come last. Switching language changes the text table, then renames tabs, bar and menus, and
 * refreshes each built page while unbuilt slots only recompute their size. A global pointer makes
 * the window reachable through Instance while it exists.
 */
#include "varnex/app/cvarnex_dlg.h"

#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/port_catalogue.h"
#include "varnex/app/app_icon.h"
#include "varnex/app/connection_bar.h"
#include "varnex/app/page_room.h"
#include "varnex/app/tab_pages.h"
#include "varnex/controls/cch_button.h"
#include "varnex/controls/page_look.h"
#include "varnex/controls/page_parts.h"
#include "varnex/link/serial_port_list.h"
#include "varnex/maintenance/cdlig_up.h"
#include "varnex/receipt/thermal_set_dlg.h"

namespace varnex::app {
namespace {

// Set by the constructor; the destructor clears it only if it still points at that window.
CVarnexDlg* g_mainWindow = nullptr;

// String ids of the four tab captions, in tab order.
constexpr int kTabCaptionIds[4] = {107, 108, 109, 251};
// The Maintenance menu: its title and its two items.
constexpr int kMaintenanceMenuText = 300;
constexpr int kSelfTestSettingsText = 301;
constexpr int kTestSystemText = 302;
constexpr int kUpgradePageText = 340;
constexpr int kProgramUpdateText = 341;
// 242/255, about 0.95, a slightly see-through window.
constexpr double kOpacity = 242.0 / 255.0;

// Chinese selects menu 0; any other language selects menu 1.
int MenuIndex(platform::UiLanguage language) {
  return language == platform::UiLanguage::Chinese ? 0 : 1;
}

}  // namespace

CVarnexDlg* CVarnexDlg::Instance() {
  return g_mainWindow;
}

// context_ refers to texts_ and link_ refers to this window, so texts_ must be constructed before
// context_.
CVarnexDlg::CVarnexDlg(WindowServices services, platform::UiLanguage language, QWidget* parent)
    : QDialog(parent),
      texts_(language),
      context_{*this, texts_, services.messages, services.files, services.sleeper},
      link_(*this, services.sleeper),
      bar_(new ConnectionBar(this)),
      tabs_(new QTabWidget(this)),
      menuBar_(new QMenuBar(this)) {
  // Set first, so code run during construction can already reach the window through Instance.
  g_mainWindow = this;
  setWindowTitle(QStringLiteral("Varnex 1.0.5"));
  setWindowIcon(AppIcon());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowOpacity(kOpacity);
  tabs_->setObjectName(QStringLiteral("1007"));

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar_);
  layout->addWidget(bar_);
  layout->addWidget(tabs_, 1);

  BuildMenus();
  // The serial port names found on the machine go after the four fixed entries.
  bar_->FillPorts(link::SerialPortEntries(platform::SerialPortNames()));

  // The room callback reads the language when it is called, so after a switch the room kept for
  // unbuilt pages follows the new language.
  const TabPages tabPages = CreateTabPages(
      context_, [this] { return PageRoom(texts_.language()); }, this);
  slots_ = tabPages.pageSlots;
  receiptPage_ = tabPages.receipt;
  // Must come after receiptPage_ is set, because the first two actions are connected to that page.
  BuildMaintenanceMenu();
  // Attaches the menus again: the call inside BuildMenus ran before the maintenance menu existed
  // and attached only the language menu.
  AttachMenus();
  // The tabs are added with empty captions, which SetTabCaptions fills in.
  for (PageSlot* slot : slots_) {
    tabs_->addTab(slot, QString());
  }
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    // currentChanged reports -1 when there is no current tab; otherwise the shown tab's page is
    // asked for, so it is built when first shown.
    if (index >= 0) {
      page(index);
    }
  });
  SetTabCaptions();
  SetBarTexts();
  controls::ApplyPageLook(this);

  connect(bar_->connectButton(), &QPushButton::clicked, this, &CVarnexDlg::OnConnect);
  // The window takes the layout's size hint and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

CVarnexDlg::~CVarnexDlg() {
  if (g_mainWindow == this) {
    g_mainWindow = nullptr;
  }
}

QMenu* CVarnexDlg::languageMenu(platform::UiLanguage language) const {
  return languageMenus_[static_cast<std::size_t>(MenuIndex(language))];
}

void CVarnexDlg::BuildMenus() {
  // Both menus hold both language items; only the attached menu differs with the language.
  const QString captions[2] = {QStringLiteral("语言切换(&L)"), QStringLiteral("language(&L)")};
  for (int i = 0; i < 2; ++i) {
    QMenu* menu = new QMenu(captions[i], this);
    menu->setObjectName(QString::number(i == 0 ? 183 : 184));
    QAction* chinese = menu->addAction(QStringLiteral("中文(简体)"));
    chinese->setObjectName(QStringLiteral("32773"));
    chinese->setCheckable(true);
    QAction* english = menu->addAction(QStringLiteral("English"));
    english->setObjectName(QStringLiteral("32776"));
    english->setCheckable(true);
    connect(chinese, &QAction::triggered, this,
            [this] { SwitchLanguage(platform::UiLanguage::Chinese); });
    connect(english, &QAction::triggered, this,
            [this] { SwitchLanguage(platform::UiLanguage::English); });
    languageMenus_[static_cast<std::size_t>(i)] = menu;
  }
  // At start only the active language counts as shown, so only its own item is checked.
  languageShown_[static_cast<std::size_t>(MenuIndex(texts_.language()))] = true;
  ShowMenuChecks();
  AttachMenus();
}

// Each language has its own menu, and only the active language's menu is attached. A menu marks
// its own language once that language has been active and never marks the other one, whatever
// item was clicked (Qt toggles a checkable item by itself when it is chosen).
void CVarnexDlg::ShowMenuChecks() {
  // With English active and Chinese never used, both items of menu 0 are unchecked and menu 1
  // checks only its English item. After a switch to Chinese, each menu checks its own language's
  // item.
  for (std::size_t menu = 0; menu < languageMenus_.size(); ++menu) {
    const QList<QAction*> items = languageMenus_[menu]->actions();
    for (std::size_t item = 0; item < 2; ++item) {
      items[static_cast<qsizetype>(item)]->setChecked(item == menu && languageShown_[menu]);
    }
  }
}

// Holds the self-test page settings and the printer test system, the two receipt-page dialogs
// whose buttons the page keeps hidden.
void CVarnexDlg::BuildMaintenanceMenu() {
  maintenanceMenu_ = new QMenu(this);
  maintenanceMenu_->setObjectName(QStringLiteral("maintenance"));
  QAction* selfTest = maintenanceMenu_->addAction(QString());
  selfTest->setObjectName(QStringLiteral("selfTestSettings"));
  connect(selfTest, &QAction::triggered, receiptPage_, &receipt::ThermalSetDlg::OnSelfTestSettings);
  QAction* testSystem = maintenanceMenu_->addAction(QString());
  testSystem->setObjectName(QStringLiteral("testSystem"));
  connect(testSystem, &QAction::triggered, receiptPage_, &receipt::ThermalSetDlg::OnTestSystem);

  // The upgrade page (built when first asked for), and the printer program update that its
  // hidden button would start.
  QAction* upgrade = maintenanceMenu_->addAction(QString());
  upgrade->setObjectName(QStringLiteral("upgradePage"));
  // The upgrade page is built on first use and kept for later triggers.
  connect(upgrade, &QAction::triggered, this, [this] { upgradePage()->ShowPage(); });
  QAction* programUpdate = maintenanceMenu_->addAction(QString());
  programUpdate->setObjectName(QStringLiteral("programUpdate"));
  connect(programUpdate, &QAction::triggered, this,
          [this] { upgradePage()->ShowWithProgramUpdate(); });
}

void CVarnexDlg::AttachMenus() {
  // clear only takes the menus off the bar; they stay alive as children of the window and are
  // added again below.
  menuBar_->clear();
  menuBar_->addMenu(languageMenu(texts_.language()));
  // Null during the first call from BuildMenus, before the receipt page exists.
  if (maintenanceMenu_ == nullptr) {
    return;
  }
  maintenanceMenu_->setTitle(context_.Text(kMaintenanceMenuText));
  const QList<QAction*> items = maintenanceMenu_->actions();
  // The items are addressed in the order BuildMaintenanceMenu added them, so the four captions
  // depend on that order.
  items[0]->setText(context_.Text(kSelfTestSettingsText));
  items[1]->setText(context_.Text(kTestSystemText));
  items[2]->setText(context_.Text(kUpgradePageText));
  items[3]->setText(context_.Text(kProgramUpdateText));
  menuBar_->addMenu(maintenanceMenu_);
}

void CVarnexDlg::SetTabCaptions() {
  for (int i = 0; i < 4; ++i) {
    tabs_->setTabText(i, context_.Text(kTabCaptionIds[i]));
  }
}

void CVarnexDlg::SetBarTexts() {
  // The button caption follows the link state: 106 while connected, 105 otherwise, the same ids
  // OnConnect uses.
  bar_->SetTexts(context_.Text(104), context_.Text(link_.connected() ? 106 : 105),
                 context_.Text(151), context_.Text(152));
  // Run after SetTexts so the address parts are named from the current texts.
  controls::NameAddressParts(bar_, context_);
}

void CVarnexDlg::OnConnect() {
  // The button toggles: when connected it disconnects and resets the bar.
  if (link_.connected()) {
    link_.Disconnect();
    bar_->ShowDisconnected(context_.Text(105));
    return;
  }
  // A failed connect leaves the bar in its disconnected look.
  if (link_.Connect(bar_->Inputs())) {
    bar_->ShowConnected(context_.Text(106));
  }
}

void CVarnexDlg::SwitchLanguage(platform::UiLanguage target) {
  if (texts_.language() == target) {
    // Qt has already toggled the clicked item, so the checks are recomputed from languageShown_.
    ShowMenuChecks();  // undo the toggle of the clicked item
    return;
  }
  texts_.SetLanguage(target);
  languageShown_[static_cast<std::size_t>(MenuIndex(target))] = true;
  ShowMenuChecks();
  SetTabCaptions();
  SetBarTexts();
  const auto refresh = [this](std::size_t index) {
    // A built page refreshes its own texts; an unbuilt slot only recomputes its size for the new
    // language.
    if (controls::TabPage* built = slots_[index]->builtPage()) {
      built->RefreshTexts();
    } else {
      slots_[index]->updateGeometry();  // the room kept for it follows the language
    }
  };
  refresh(0);
  AttachMenus();
  refresh(2);
  refresh(1);
  refresh(3);
}

maintenance::CDligUP* CVarnexDlg::upgradePage() {
  // Built on first use; the window, as its parent, owns it.
  if (upgradePage_ == nullptr) {
    upgradePage_ = new maintenance::CDligUP(context_, *this, this);
  }
  return upgradePage_;
}

controls::TabPage* CVarnexDlg::page(int index) const {
  // index must be a valid slot index; it is not checked here.
  return slots_[static_cast<std::size_t>(index)]->page();
}

bool CVarnexDlg::SendToPrinter(const std::uint8_t* bytes, std::int32_t count) {
  // The bar's inputs are read on every send, so each send uses the port, baud and address now
  // selected.
  return link_.Send(bar_->Inputs(), bytes, count);
}

std::optional<link::PortSender> CVarnexDlg::BeginTransfer() {
  // nullopt when the link refuses to start a send; otherwise the sender uses the context's
  // sleeper, so the window must outlive the sender.
  std::optional<link::SendTarget> target = link_.BeginSend(bar_->Inputs());
  if (!target) {
    return std::nullopt;
  }
  return link::PortSender{std::move(*target), &context_.sleeper};
}

bool CVarnexDlg::EndTransfer(link::SendResult result) {
  // The link decides the outcome from the result; its return value is passed on to the caller.
  return link_.Settle(result);
}

void CVarnexDlg::ShowMessage(int stringId, const std::string& details) {
  // Every message carries the program name as its title and the text of stringId, with details
  // shown as given.
  context_.messages.Show(this, controls::kProgramName, context_.Text(stringId),
                         QString::fromStdString(details));
}

void CVarnexDlg::ConnectionDropped() {
  // Only the bar is reset here; the link's state is not touched.
  bar_->ShowDisconnected(context_.Text(105));
}

}  // namespace varnex::app
