// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/CommandLine.h"

#include "settings/ConfigDir.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kConfig = u"config"_s;
const QString kHelp = u"help"_s;
const QString kVersion = u"version"_s;

// The options of the help, in its order.
QList<QCommandLineOption> ownOptions()
{
    return {
        QCommandLineOption(
            kConfig, u"хранить настройки в этой папке (она создаётся, если её нет)"_s, u"папка"_s),
        QCommandLineOption({u"h"_s, kHelp}, u"показать эту справку и выйти"_s),
        QCommandLineOption({u"v"_s, kVersion}, u"показать версию и выйти"_s),
    };
}

// The options QGuiApplication and QApplication take off the command line themselves: accepted
// here and left to them.
QList<QCommandLineOption> qtOptions()
{
    QList<QCommandLineOption> options;
    for (const char *name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name",
          "visual", "style", "stylesheet", "qmljsdebugger"}) {
        QCommandLineOption option(QString::fromLatin1(name), {}, u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    for (const char *name : {"reverse", "widgetcount", "testability", "sync", "nograb", "dograb"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    return options;
}

QString shownName(const QString &name)
{
    return (name.size() == 1 ? u"-"_s : u"--"_s) + name;
}

// The argument that gives a value to an option that takes none.
QString unexpectedValue(const QStringList &arguments)
{
    for (const QString &argument : arguments.mid(1)) {
        if (argument.startsWith(u'-') && argument.contains(u'='))
            return argument;
    }
    return arguments.mid(1).join(u' ');
}

} // namespace

QStringList CommandLine::argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    // QtWebEngine hands Chromium what follows --webEngineArgs, matched as it does.
    QStringList ours;
    for (const QString &argument : arguments) {
        if (argument.compare("--webEngineArgs"_L1, Qt::CaseInsensitive) == 0)
            break;
        ours << argument;
    }
    if (ours.isEmpty())
        ours << u"vatrel"_s;

    QCommandLineParser parser;
    // Qt's options are single-dash words: "-platform" is one option, not seven letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(ownOptions());
    parser.addOptions(qtOptions());

    CommandLine command;
    if (!parser.parse(ours)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            command.m_error = u"неизвестный параметр %1"_s.arg(shownName(unknown.first()));
        else if (ours.constLast().endsWith(kConfig))
            command.m_error = u"после --config нужна папка настроек"_s;
        else // a value given to an option that takes none: "--help=yes"
            command.m_error = u"у параметра нет значения: %1"_s.arg(unexpectedValue(ours));
        command.m_request = Request::Error;
        return command;
    }
    if (!parser.positionalArguments().isEmpty()) {
        command.m_error = u"лишний аргумент «%1»"_s.arg(parser.positionalArguments().first());
        command.m_request = Request::Error;
        return command;
    }
    if (parser.isSet(kConfig) && parser.value(kConfig).isEmpty()) {
        command.m_error = u"после --config нужна папка настроек"_s;
        command.m_request = Request::Error;
        return command;
    }
    command.m_configOption = parser.value(kConfig);
    if (parser.isSet(kHelp))
        command.m_request = Request::Help;
    else if (parser.isSet(kVersion))
        command.m_request = Request::Version;
    return command;
}

QString CommandLine::versionText()
{
    return u"vatrel " VATREL_VERSION "\n"_s;
}

QString CommandLine::helpText(const ConfigDir &dir)
{
    QString text = u"Vatrel " VATREL_VERSION
                   " — программа-спутник браузерной ролевой игры: игра во встроенном браузере "
                   "и инструменты к ней (персонажи, чат, комплекты, магия, окна).\n\n"
                   "Запуск: vatrel [параметры] [--webEngineArgs <ключи Chromium>]\n\n"
                   "Параметры:\n"_s;
    for (const QCommandLineOption &option : ownOptions()) {
        QStringList names;
        for (const QString &name : option.names())
            names << shownName(name);
        QString shown = names.join(u", "_s);
        if (!option.valueName().isEmpty())
            shown += u" <%1>"_s.arg(option.valueName());
        text += u"  %1  %2\n"_s.arg(shown, -18).arg(option.description());
    }
    text += u"  %1  %2\n"_s.arg(u"--webEngineArgs"_s, -18)
                .arg(u"всё, что после него, получает встроенный браузер"_s);
    text += u"\nПапка настроек сейчас: %1\n(%2)\n"_s.arg(QDir::toNativeSeparators(dir.path()),
                                                         dir.reason());
    text +=
        u"Без --config это папка config рядом с программой, если в неё можно писать и "
        u"программа не установлена в систему, иначе %1. С одной папкой настроек работает только одна копия программы.\n"_s
            .arg(QDir::toNativeSeparators(ConfigDir::userDirectory()));
    return text;
}
