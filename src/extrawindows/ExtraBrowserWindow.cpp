// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/ExtraBrowserWindow.h"

#include "base/ErrorReport.h"
#include "base/SafeFile.h"
#include "base/Windows1251.h"
#include "browser/Browser.h"
#include "browser/BrowserFactory.h"
#include "extrawindows/ExtraWindowContext.h"
#include "extrawindows/ExtraWindows.h"
#include "extrawindows/FinishedFightsCity.h"
#include "extrawindows/FullInfoRedirect.h"
#include "extrawindows/InfoTitle.h"
#include "extrawindows/LoadProgress.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameSession.h"
#include "gamesite/GameUrlText.h"
#include "quickmagic/QuickMagic.h"
#include "settings/OptionsRecord.h"
#include "ui/PlainText.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kToolbarHeight = 41;
constexpr int kStatusHeight = 17;
constexpr int kBevelHeight = 2;

QToolButton *toolButton(const QString &name, const QString &caption, const QRect &geometry,
                        QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setAccessibleName(caption);
    button->setAutoRaise(true);
    button->setGeometry(geometry);
    return button;
}

QAction *namedAction(const QString &name, const QString &caption, QObject *parent)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    return action;
}

// A typed address: one without a scheme is a web address; the rest goes out as the game's
// pages would send it.
QUrl typedAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    return GameUrlText::toUrl(trimmed.contains(u"://"_s) ? trimmed : u"http://"_s + trimmed);
}

} // namespace

ExtraBrowserWindow::ExtraBrowserWindow(int slot, ExtraWindows &windows,
                                       const ExtraWindowContext &context)
    : QWidget(nullptr, Qt::Window), m_slot(slot), m_windows(&windows), m_context(context)
{
    setObjectName(u"extraWindow"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Окно"_s);
    m_browser = context.browsers.create(this);
    m_browser->setObjectName(u"browser"_s);
    createControls();
    connectBrowser();
    setGeometry(212, 144, 709, 495);
    updateActions();
}

ExtraBrowserWindow::~ExtraBrowserWindow()
{
    // Torn down without closing: the entry goes all the same.
    if (m_windows)
        m_windows->removeWindowEntry(m_slot);
}

void ExtraBrowserWindow::createControls()
{
    auto *toolbarRule = new QFrame(this);
    toolbarRule->setObjectName(u"toolbarRule"_s);
    toolbarRule->setFrameShape(QFrame::HLine);
    toolbarRule->setFrameShadow(QFrame::Sunken);
    toolbarRule->setGeometry(0, 0, 4000, kBevelHeight);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(u"toolbar"_s);
    // The designed widths hold their captions in an 11-pixel font, as the game's own pages use.
    QFont small = m_toolbar->font();
    small.setPixelSize(11);
    m_toolbar->setFont(small);
    m_back = toolButton(u"back"_s, u"Назад"_s, {4, 4, 49, 29}, m_toolbar);
    m_forward = toolButton(u"forward"_s, u"Вперед"_s, {54, 4, 49, 29}, m_toolbar);
    m_stop = toolButton(u"stop"_s, u"Стоп"_s, {108, 4, 55, 29}, m_toolbar);
    m_refresh = toolButton(u"refresh"_s, u"Обновить"_s, {164, 4, 55, 29}, m_toolbar);
    m_address = new QLineEdit(m_toolbar);
    m_address->setObjectName(u"address"_s);
    m_address->setAccessibleName(u"Адрес"_s);
    m_address->setFrame(false);
    m_address->setStyleSheet(u"QLineEdit { background: #efefef; }"_s);
    m_address->setGeometry(228, 12, 325, 16);
    m_address->installEventFilter(this);
    m_infoButton = toolButton(u"info"_s, u"inf"_s, {580, 4, 55, 29}, m_toolbar);
    m_infoButton->setAccessibleName(u"Информация"_s);
    m_infoButton->hide();
    m_magicButton = toolButton(u"magic"_s, u"Магия"_s, {644, 4, 55, 29}, m_toolbar);
    m_magicButton->hide();
    m_returnButton = toolButton(u"returnToMain"_s, u"Вернуться"_s, {708, 4, 77, 29}, m_toolbar);

    m_view = m_context.browsers.createExtraView(m_browser, this);
    m_view->setObjectName(u"browserView"_s);
    m_view->setAccessibleName(u"Страница"_s);

    m_statusLine = new QFrame(this);
    m_statusLine->setObjectName(u"statusLine"_s);
    m_statusText = new QLabel(m_statusLine);
    m_statusText->setObjectName(u"statusText"_s);
    m_statusText->setAccessibleName(u"Строка состояния"_s);
    m_statusText->setTextFormat(Qt::PlainText); // the page's status text
    m_statusText->setGeometry(3, 2, 438, 13);
    m_progress = new QProgressBar(m_statusLine);
    m_progress->setObjectName(u"loadProgress"_s);
    m_progress->setAccessibleName(u"Загрузка"_s);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    // The person sees the buttons' captions; the actions keep the enabled state.
    m_backAction = namedAction(u"BackAction"_s, u"Назад"_s, this);
    m_forwardAction = namedAction(u"ForwardAction"_s, u"Вперед"_s, this);
    m_stopAction = namedAction(u"StopAction"_s, u"Стоп"_s, this);
    m_refreshAction = namedAction(u"RefreshAction"_s, u"Обновить"_s, this);
    // F5 reloads here, as in any browser, once this window was activated last (the main
    // window's keys stand aside then).
    m_refreshAction->setShortcut(Qt::Key_F5);
    m_refreshAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_refreshAction);
    m_back->setDefaultAction(m_backAction);
    m_forward->setDefaultAction(m_forwardAction);
    m_refresh->setDefaultAction(m_refreshAction);
    connect(m_backAction, &QAction::triggered, this, &ExtraBrowserWindow::goBack);
    connect(m_forwardAction, &QAction::triggered, this, &ExtraBrowserWindow::goForward);
    connect(m_stopAction, &QAction::triggered, this, &ExtraBrowserWindow::stopLoading);
    connect(m_refreshAction, &QAction::triggered, this, &ExtraBrowserWindow::refreshPage);
    connect(m_stop, &QToolButton::clicked, this, &ExtraBrowserWindow::stopLoading);
    connect(m_returnButton, &QToolButton::clicked, this, &ExtraBrowserWindow::returnToMainClick);
    connect(m_magicButton, &QToolButton::clicked, this, &ExtraBrowserWindow::magicClick);
    connect(m_infoButton, &QToolButton::clicked, this, &ExtraBrowserWindow::infoClick);

    m_magicMenu = new QMenu(this);
    m_magicMenu->setObjectName(u"magicMenu"_s);
    m_magicMenu->setTitle(u"Магия"_s);
    QAction *attack = m_magicMenu->addAction(u"Напасть (цп)"_s);
    attack->setObjectName(u"attack"_s);
    connect(attack, &QAction::triggered, this, &ExtraBrowserWindow::attackClick);
    m_magicMenu->addSeparator()->setObjectName(u"magicSeparator"_s);

    m_infoMenu = new QMenu(this);
    m_infoMenu->setObjectName(u"infoMenu"_s);
    m_infoMenu->setTitle(u"Информация"_s);
    const auto item = [this](const QString &name, const QString &caption,
                             void (ExtraBrowserWindow::*slot)()) {
        QAction *action = m_infoMenu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
    };
    item(u"fullInfo"_s, u"Полная информация"_s, &ExtraBrowserWindow::fullInfoClick);
    item(u"finishedFights"_s, u"Завершенные бои"_s, &ExtraBrowserWindow::finishedFightsClick);
    item(u"fightAnalysis"_s, u"Анализ боев"_s, &ExtraBrowserWindow::fightAnalysisClick);
}

void ExtraBrowserWindow::connectBrowser()
{
    connect(m_browser, &Browser::beforeNavigate, this, &ExtraBrowserWindow::browserBeforeNavigate);
    connect(m_browser, &Browser::titleChanged, this, &ExtraBrowserWindow::browserTitleChange);
    connect(m_browser, &Browser::navigateComplete, this, &ExtraBrowserWindow::showTopAddress);
    connect(m_browser, &Browser::newWindowRequested, this, &ExtraBrowserWindow::browserNewWindow);
    connect(m_browser, &Browser::statusTextChanged, m_statusText, &QLabel::setText);
    connect(m_browser, &Browser::progressChanged, this, &ExtraBrowserWindow::browserProgressChange);
}

void ExtraBrowserWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void ExtraBrowserWindow::layoutControls()
{
    const int w = width();
    const int h = height();
    m_toolbar->setGeometry(0, kBevelHeight, w, kToolbarHeight);
    const int browserTop = kBevelHeight + kToolbarHeight;
    m_view->setGeometry(0, browserTop, w, std::max(0, h - browserTop - kStatusHeight));
    m_statusLine->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
    m_progress->setGeometry(w - 153 - 3, 3, 153, 11);
}

void ExtraBrowserWindow::browserBeforeNavigate(const QString &url, bool *cancel)
{
    if (m_context.options.AlwaysFullInfo) {
        const QUrl full = FullInfoRedirect::target(url, m_context.endpoints);
        if (full.isValid()) {
            *cancel = true;
            // Not from inside the engine's own navigation callback.
            QMetaObject::invokeMethod(
                this, [this, full] { m_browser->navigate(full); }, Qt::QueuedConnection);
            return;
        }
    }
    m_history.visit(url);
    updateActions();
    if (!m_browser->busy())
        showAddress(url);
}

void ExtraBrowserWindow::showTopAddress()
{
    // The engine is busy from the moment a top page is asked for, so the address shown before
    // navigating covers only a frame's later navigation; the top page's own address comes
    // with its commit.
    const QString top = m_browser->url();
    if (top != m_shownTopAddress) {
        m_shownTopAddress = top;
        showAddress(top);
    }
}

void ExtraBrowserWindow::showAddress(const QString &url)
{
    m_shownAddress = url;
    m_shownAddressText = GameUrlText::decodeValue(url);
    m_address->setText(m_shownAddressText);
    m_address->setCursorPosition(0); // the host first, as browsers show it
}

bool ExtraBrowserWindow::addressEdited() const
{
    // Typed over, even with the same text; or changed in any other way, as an assistive
    // technology does through setText(), which leaves isModified() false.
    return m_shownAddress.isEmpty() || m_address->isModified() ||
           m_address->text() != m_shownAddressText;
}

void ExtraBrowserWindow::browserTitleChange(const QString &title)
{
    setWindowTitle(title);
    if (m_windows)
        m_windows->setWindowEntryTitle(m_slot, title);
    m_targetNick = InfoTitle::targetNick(title);
    const bool infoPage = showsInfoPage();
    m_magicButton->setVisible(infoPage);
    m_infoButton->setVisible(infoPage);
}

bool ExtraBrowserWindow::showsInfoPage() const
{
    return InfoTitle::isInfoPage(windowTitle());
}

void ExtraBrowserWindow::browserNewWindow(NewWindowRequest *request)
{
    if (m_windows)
        m_windows->openPopupWindow(request);
}

void ExtraBrowserWindow::browserProgressChange(int progress, int max)
{
    if (const std::optional<int> percent = LoadProgress::percent(progress, max))
        m_progress->setValue(*percent);
}

void ExtraBrowserWindow::updateActions()
{
    m_backAction->setEnabled(m_history.canGoBack());
    m_forwardAction->setEnabled(m_history.canGoForward());
}

void ExtraBrowserWindow::goBack()
{
    if (m_history.canGoBack())
        m_browser->navigate(QUrl::fromEncoded(m_history.backAddress().toUtf8()));
}

void ExtraBrowserWindow::goForward()
{
    if (m_history.canGoForward())
        m_browser->navigate(QUrl::fromEncoded(m_history.forwardAddress().toUtf8()));
}

void ExtraBrowserWindow::openTypedAddress()
{
    // The decoded text would not do: "login=A%2BB" reads "login=A+B", which the server takes
    // for "A B".
    const QUrl address = addressEdited() ? typedAddress(m_address->text())
                                         : QUrl::fromEncoded(m_shownAddress.toUtf8());
    if (address.isValid())
        m_browser->navigate(address);
}

void ExtraBrowserWindow::refreshPage()
{
    if (addressEdited()) {
        openTypedAddress();
        return;
    }
    m_browser->reload(FrameRef::top(), [self = QPointer(this)](const DomStatus &reloaded) {
        // A page whose script cannot run (none loaded yet) is opened afresh instead.
        if (self && !reloaded.ok())
            self->openTypedAddress();
    });
}

void ExtraBrowserWindow::stopLoading()
{
    m_browser->stop();
}

void ExtraBrowserWindow::returnToMainClick()
{
    m_context.raiseMainWindow();
}

void ExtraBrowserWindow::magicClick()
{
    const QList<QAction *> items = m_magicMenu->actions();
    for (qsizetype i = 2; i < items.size(); ++i)
        delete items[i];
    for (const MagicRow &row : m_context.quickMagic.table().rows()) {
        if (row.UseValue != u"box_lock"_s)
            addMagicItem(row);
    }
    if (showsInfoPage())
        m_magicMenu->popup(magicMenuPosition());
}

void ExtraBrowserWindow::addMagicItem(const MagicRow &row)
{
    // The item keeps the row as it was offered, so the spell asked about is the one sent even
    // when a later page refills the table.
    QAction *item = m_magicMenu->addAction(PlainText::caption(row.caption));
    connect(item, &QAction::triggered, this, [this, row] { magicItemClick(row); });
}

void ExtraBrowserWindow::magicItemClick(const MagicRow &row)
{
    if (!showsInfoPage())
        return;
    const QString nick = m_targetNick;
    confirm(u"Применить \"%1\" на \"%2\"?"_s.arg(row.caption, nick), [this, row, nick] {
        m_context.gameBrowser.setLocation(
            GameFrames::mainGame(),
            GameEndpoints::magicPath(row.page, row.UseValue, row.NValue, nick),
            ignoreFailure<std::monostate>);
        m_context.raiseMainWindow();
    });
}

void ExtraBrowserWindow::attackClick()
{
    const QString nick = m_targetNick;
    confirm(u"Напасть на "_s + nick + u'?', [this, nick] {
        m_context.gameBrowser.setLocation(GameFrames::mainGame(), GameEndpoints::attackPath(nick),
                                          ignoreFailure<std::monostate>);
        m_context.raiseMainWindow();
    });
}

void ExtraBrowserWindow::confirm(const QString &question, std::function<void()> accepted)
{
    // Asked without a nested event loop: the game's timers and the browsers' answers go on
    // while the person decides.
    auto *box = new QMessageBox(QMessageBox::Question, windowTitle(), question,
                                QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setObjectName(u"confirm"_s);
    box->setTextFormat(Qt::PlainText); // it names a page's nick or spell
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->button(QMessageBox::Ok)->setText(u"ОК"_s);
    box->button(QMessageBox::Cancel)->setText(u"Отмена"_s);
    connect(box, &QMessageBox::finished, this, [box, accepted = std::move(accepted)](int) {
        if (box->clickedButton() == box->button(QMessageBox::Ok))
            accepted();
    });
    box->open();
}

void ExtraBrowserWindow::infoClick()
{
    if (showsInfoPage())
        m_infoMenu->popup(infoMenuPosition());
}

void ExtraBrowserWindow::fullInfoClick()
{
    const QUrl full = m_context.endpoints.altInfoByLoginUrl(m_targetNick);
    if (full.isValid() && m_windows)
        m_windows->openUrlWindow(full);
}

void ExtraBrowserWindow::fightAnalysisClick()
{
    if (m_windows)
        m_windows->openAnalysisWindow(m_targetNick);
}

void ExtraBrowserWindow::finishedFightsClick()
{
    GameSession &session = m_context.session;
    if (session.cityServer().isEmpty())
        session.setCityServer(m_context.endpoints.defaultCityServer());
    const QString nick = m_targetNick;
    m_browser->bodyHtml(FrameRef::top(),
                        [self = QPointer(this), nick](const DomResult<QString> &body) {
                            if (!self)
                                return;
                            if (!body.ok()) {
                                ErrorReport::report(body.error());
                                return;
                            }
                            self->openFinishedFights(nick, body.value());
                        });
}

void ExtraBrowserWindow::openFinishedFights(const QString &nick, const QString &bodyHtml)
{
    // The page as it was read, kept for a look when the city comes out wrong.
    const Status written = SafeFile::write(QDir(m_context.configDir).filePath(u"q.txt"_s),
                                           Windows1251::encode(bodyHtml) + "\r\n");
    if (!written.ok()) {
        ErrorReport::report(written.error());
        return;
    }
    QString city = FinishedFightsCity::find(bodyHtml);
    if (city.isEmpty())
        city = m_context.session.cityServer();
    if (m_windows)
        m_windows->openUrlWindow(m_context.endpoints.finishedFightsUrl(city, nick));
}

void ExtraBrowserWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_windows)
        m_windows->setActiveExtraWindow(this);
    QWidget::changeEvent(event);
}

void ExtraBrowserWindow::closeEvent(QCloseEvent *event)
{
    if (m_windows)
        m_windows->removeWindowEntry(m_slot);
    m_windows = nullptr;
    QWidget::closeEvent(event);
}

void ExtraBrowserWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_context.raiseMainWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ExtraBrowserWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_address && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openTypedAddress();
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_context.raiseMainWindow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
