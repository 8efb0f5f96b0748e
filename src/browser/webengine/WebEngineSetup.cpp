// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/WebEngineSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDisableSandbox = u"QTWEBENGINE_DISABLE_SANDBOX"_s;
const QString kChromiumFlags = u"QTWEBENGINE_CHROMIUM_FLAGS"_s;

// The switches QtWebEngine passes on to Chromium: the flags variable when it is set, otherwise
// the program's arguments after --webEngineArgs.
QStringList chromiumSwitches(const QProcessEnvironment &environment, const QStringList &arguments)
{
    if (environment.contains(kChromiumFlags)) {
        static const QRegularExpression blanks(u"\\s+"_s);
        return environment.value(kChromiumFlags).split(blanks, Qt::SkipEmptyParts);
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].compare("--webEngineArgs"_L1, Qt::CaseInsensitive) == 0)
            return arguments.mid(i + 1);
    }
    return {};
}

bool choosesProcessModel(const QString &chromiumSwitch)
{
    static const QRegularExpression model(
        u"^--?(process-per-site|process-per-tab|site-per-process|single-process)(=.*)?$"_s);
    return model.match(chromiumSwitch).hasMatch();
}

// The folder of the running executable, before QCoreApplication can tell.
QString executableDir()
{
    const QFileInfo executable(QFile::symLinkTarget(u"/proc/self/exe"_s));
    return executable.fileName().isEmpty() ? QString() : executable.absolutePath();
}

// The program's arguments, before QCoreApplication holds them.
QStringList processArguments()
{
    QFile file(u"/proc/self/cmdline"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    for (const QByteArray &argument : file.readAll().split('\0'))
        arguments.append(QString::fromLocal8Bit(argument));
    if (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast(); // the terminator of the last one
    return arguments;
}

} // namespace

void WebEngineSetup::beforeApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // QtWebEngine ignores the variable when it is empty, as when it is not set.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DICTIONARIES_PATH")) {
        const QString dictionaries = dictionariesDir(executableDir());
        if (!dictionaries.isEmpty())
            qputenv("QTWEBENGINE_DICTIONARIES_PATH", QFile::encodeName(dictionaries));
    }
    const QStringList arguments = processArguments();
    // Without the arguments, the variable would hide any switches given after --webEngineArgs.
    if (arguments.isEmpty() && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        return;
    const QString flags =
        chromiumFlagsWithProcessModel(QProcessEnvironment::systemEnvironment(), arguments);
    if (!flags.isNull())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.toLocal8Bit());
}

QString WebEngineSetup::dictionariesDir(const QString &executableDir)
{
    if (executableDir.isEmpty())
        return {};
    const QDir beside(executableDir);
    for (const QString &candidate :
         {u"qtwebengine_dictionaries"_s, u"../share/vatrel/qtwebengine_dictionaries"_s}) {
        const QFileInfo dir(beside.filePath(candidate));
        if (dir.isDir())
            return QDir::cleanPath(dir.absoluteFilePath());
    }
    return {};
}

QString WebEngineSetup::chromiumFlagsWithProcessModel(const QProcessEnvironment &environment,
                                                      const QStringList &arguments)
{
    const QStringList switches = chromiumSwitches(environment, arguments);
    if (std::any_of(switches.begin(), switches.end(), choosesProcessModel))
        return {};
    const bool fromVariable = environment.contains(kChromiumFlags);
    if (!fromVariable && std::any_of(switches.begin(), switches.end(),
                                     [](const QString &s) { return s.contains(u' '); }))
        return {};
    // A variable that is set is kept as it was written, and only added to.
    QString flags = fromVariable ? environment.value(kChromiumFlags) : switches.join(u' ');
    if (!flags.isEmpty() && !flags.endsWith(u' '))
        flags += u' ';
    return flags + kProcessModelSwitch;
}

QString WebEngineSetup::sandboxRefusal(bool runningAsRoot, const QProcessEnvironment &environment,
                                       const QStringList &arguments)
{
    if (!runningAsRoot || environment.contains(kDisableSandbox) ||
        chromiumSwitches(environment, arguments).contains("--no-sandbox"_L1))
        return {};
    return u"Встроенный браузер не может запуститься: программа запущена от имени root, а "
           u"браузер (Chromium) не работает от имени root со своей защитой — песочницей.\n\n"
           u"Запустите программу от имени обычного пользователя. Если нужен именно root "
           u"(контейнер, виртуальная машина), задайте перед запуском переменную окружения "
           u"QTWEBENGINE_DISABLE_SANDBOX=1, как делает scripts/run.sh: браузер тогда работает "
           u"без песочницы."_s;
}
