#include "app/Tmain.h"

#include "app/HotkeyHook.h"
#include "config/SiteSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>

Tmain::Tmain(const QString &configDir, QWidget *parent)
    : QMainWindow(parent), m_files(configDir, SiteSettings::load(configDir).passwordKey())
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Vatrel"));
    setGeometry(229, 118, 710, 495);
    setCentralWidget(new QWidget(this));
    FormCreate();
}

Tmain::~Tmain()
{
    FormDestroy();
}

void Tmain::FormCreate()
{
    QCoreApplication::setApplicationName(applicationTitle());
    m_random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));

    // A file that fails ends the loading there; the queue and the hook are set up all the same,
    // so the features that use them work on whatever was loaded.
    if (m_files.loadOptions(&m_state.Options))
        m_files.loadTextFiles(&m_state);

    AutodocQueue.clear();
    m_hotkeyHook = new HotkeyHook([this] { return ActiveExtraWindow() != nullptr; }, this);
    qApp->installEventFilter(m_hotkeyHook);
}

void Tmain::FormActivate()
{
    m_activeExtraWindow = nullptr;
}

void Tmain::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QMainWindow::changeEvent(event);
}

void Tmain::closeEvent(QCloseEvent *event)
{
    FormClose();
    FormDestroy();
    QMainWindow::closeEvent(event);
}

void Tmain::FormClose()
{
    // The tray icon and the extra windows come with their features.
}

void Tmain::FormDestroy()
{
    if (m_saved)
        return;
    m_saved = true;
    m_files.saveAll(m_state);
    AutodocQueue.clear();
}
