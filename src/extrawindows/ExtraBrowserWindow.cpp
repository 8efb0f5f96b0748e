// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/ExtraBrowserWindow.h"

#include "browser/Browser.h"
#include "browser/BrowserFactory.h"
#include "extrawindows/ExtraWindowContext.h"
#include "extrawindows/FullInfoRedirect.h"
#include "extrawindows/InfoPageCommands.h"
#include "extrawindows/LoadProgress.h"
#include "gamesite/GameUrlText.h"
#include "ui/PanelControls.h"
#include "ui/StatusLine.h"
#include "ui/WindowStyle.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kToolbarHeight = 41;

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

ExtraBrowserWindow::ExtraBrowserWindow(int number, const ExtraWindowContext &context)
    : QWidget(nullptr, Qt::Window), m_number(number), m_context(context)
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
    if (!m_closed)
        Q_EMIT closed(m_number);
}

void ExtraBrowserWindow::createControls()
{
    using PanelControls::toolButton;
    PanelControls::bevel(u"toolbarRule"_s, this)
        ->setGeometry(0, 0, 4000, PanelControls::BevelHeight);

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
    m_address->setStyleSheet(
        u"QLineEdit { background: %1; }"_s.arg(WindowStyle::editBackground.name()));
    m_address->setGeometry(228, 12, 325, 16);
    m_address->installEventFilter(this);
    // Between the address box and "Вернуться", in the order Tab goes.
    m_infoPage = new InfoPageCommands(*this, *m_toolbar, *m_browser, m_context);
    m_returnButton = toolButton(u"returnToMain"_s, u"Вернуться"_s, {708, 4, 77, 29}, m_toolbar);

    m_view = m_context.browsers.createExtraView(m_browser, this);
    m_view->setObjectName(u"browserView"_s);
    m_view->setAccessibleName(u"Страница"_s);

    m_statusLine = new StatusLine(this);
    m_statusLine->setStatusTextSpokenName(u"Строка состояния"_s);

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
}

void ExtraBrowserWindow::connectBrowser()
{
    connect(m_browser, &Browser::beforeNavigate, this, &ExtraBrowserWindow::browserBeforeNavigate);
    connect(m_browser, &Browser::titleChanged, this, &ExtraBrowserWindow::browserTitleChange);
    connect(m_browser, &Browser::navigateComplete, this, &ExtraBrowserWindow::showTopAddress);
    connect(m_browser, &Browser::newWindowRequested, this, &ExtraBrowserWindow::popupRequested);
    connect(m_browser, &Browser::statusTextChanged, m_statusLine, &StatusLine::setStatusText);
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
    m_toolbar->setGeometry(0, PanelControls::BevelHeight, w, kToolbarHeight);
    const int browserTop = PanelControls::BevelHeight + kToolbarHeight;
    m_view->setGeometry(0, browserTop, w, std::max(0, h - browserTop - StatusLine::Height));
    m_statusLine->setGeometry(0, h - StatusLine::Height, w, StatusLine::Height);
}

void ExtraBrowserWindow::browserBeforeNavigate(const QString &url, bool *cancel)
{
    if (m_context.display.alwaysFullInfo()) {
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
    Q_EMIT pageTitleChanged(m_number, title);
    m_infoPage->followTitle(title);
}

void ExtraBrowserWindow::browserProgressChange(int progress, int max)
{
    if (const std::optional<int> percent = LoadProgress::percent(progress, max))
        m_statusLine->setProgress(*percent);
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

void ExtraBrowserWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Q_EMIT activated();
    QWidget::changeEvent(event);
}

void ExtraBrowserWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        Q_EMIT closed(m_number);
    }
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
