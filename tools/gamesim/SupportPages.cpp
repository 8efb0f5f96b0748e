// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SupportPages.h"

#include "Html.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

struct ListedFile {
    QString id;
    QString name;
    QString query;
    QString label;
};

// One of each kind a download list must handle: small, a Cyrillic name with a blank, large,
// slow enough to cancel, and one that breaks off.
const QList<ListedFile> &listedFiles()
{
    static const QList<ListedFile> files = {
        {u"small"_s, u"small.bin"_s, u"size=65536"_s, u"Небольшой файл (64 КБ)"_s},
        {u"cyrillic"_s, u"отчёт 2026.txt"_s, u"size=4096"_s, u"Отчёт с русским именем (4 КБ)"_s},
        {u"large"_s, u"large.bin"_s, u"size=104857600"_s, u"Большой файл (100 МБ)"_s},
        {u"slow"_s, u"slow.bin"_s, u"size=1048576&rate=65536"_s,
         u"Медленный файл (1 МБ по 64 КБ в секунду)"_s},
        {u"broken"_s, u"broken.bin"_s, u"size=1048576&failAt=524288"_s,
         u"Файл, который обрывается на середине"_s},
    };
    return files;
}

// The m-th time the word is written (from 1): lower case, upper case, a capital first letter.
QString caseVariant(const QString &word, int m)
{
    switch (m % 3) {
    case 1:
        return word.toLower();
    case 2:
        return word.toUpper();
    default:
        return word.left(1).toUpper() + word.mid(1).toLower();
    }
}

QString longTopicSource(int lines, const QString &word)
{
    return u"/forum/long.php?lines=%1&every=%2&word=%3"_s.arg(
        QString::number(lines), QString::number(SupportPages::kFramesEvery),
        QString::fromLatin1(QUrl::toPercentEncoding(word)));
}

} // namespace

QString SupportPages::fileList()
{
    QString items;
    for (const ListedFile &file : listedFiles()) {
        const QString href = u"/files/"_s +
                             QString::fromLatin1(QUrl::toPercentEncoding(file.name)) + u'?' +
                             file.query;
        items += u"<li><a id=\"%1\" href=\"%2\">%3</a></li>\n"_s.arg(file.id, Html::escape(href),
                                                                     Html::escape(file.label));
    }
    return Html::page(u"Файлы"_s, u"<h2>Файлы</h2>\n<ul>\n"_s + items + u"</ul>"_s);
}

QString SupportPages::longTopic(int lines, const QString &word, int every)
{
    QString text;
    text.reserve(qsizetype(lines) * 40);
    for (int n = 1; n <= lines; ++n) {
        text += u"Строка "_s + QString::number(n);
        if (n % every == 0)
            text += u": здесь прячется "_s + Html::escape(caseVariant(word, n / every)) +
                    u", найдите его.<br>\n"_s;
        else
            text += u": обычный текст форума.<br>\n"_s;
    }
    return Html::page(u"Длинная тема"_s,
                      u"<h2>Длинная тема</h2>\n<div id=\"lines\">\n"_s + text + u"</div>"_s);
}

QString SupportPages::twoFrames(const QString &word)
{
    return u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
           u"charset=windows-1251\">\n<title>Две рамки</title>\n</head>\n"
           u"<frameset cols=\"50%,50%\">\n<frame name=\"first\" src=\"%1\">\n"
           u"<frame name=\"second\" src=\"%2\">\n</frameset></html>\n"_s.arg(
               Html::escape(longTopicSource(kFirstFrameLines, word)),
               Html::escape(longTopicSource(kSecondFrameLines, word)));
}

QString SupportPages::links(const QString &infoUrl, const QString &nick)
{
    return Html::page(
        u"Ссылки"_s,
        u"<h2>Ссылки</h2>\n<p><a id=\"info\" href=\"%1\">Информация о %2</a></p>\n"
        u"<p><a id=\"newwindow\" href=\"/forum/viewforum.php?f=45\" target=\"_blank\">"
        u"Форум в новом окне</a></p>\n"
        u"<p><img id=\"logo\" src=\"/forum/images/logo.png\" width=\"16\" height=\"16\" "
        u"alt=\"Эмблема форума\"></p>"_s.arg(Html::escape(infoUrl), Html::escape(nick)));
}

QString SupportPages::fullScreen()
{
    // The state is the page's own reading of document.fullscreenElement, kept where a test
    // reads it: the paragraph's text and its data-state, and data-changes counts the switches.
    const QString script =
        u"<script>\n"
        u"function showState(){ var full = document.fullscreenElement != null; "
        u"var p = document.getElementById('state'); p.dataset.state = full ? 'full' : 'normal'; "
        u"p.dataset.changes = String(Number(p.dataset.changes) + 1); "
        u"p.textContent = full ? 'Во весь экран' : 'Обычный вид'; }\n"
        u"function showError(e){ document.getElementById('error').textContent = e.name; }\n"
        u"function enterFullScreen(){ document.getElementById('error').textContent = ''; "
        u"document.documentElement.requestFullscreen().catch(showError); }\n"
        u"function leaveFullScreen(){ if (document.fullscreenElement) "
        u"document.exitFullscreen().catch(showError); }\n"
        u"document.addEventListener('fullscreenchange', showState);\n"
        u"</script>\n"_s;
    return Html::page(u"Во весь экран"_s,
                      u"<h2>Во весь экран</h2>\n<p><button id=\"enter\" type=\"button\" "
                      u"onclick=\"enterFullScreen()\">Развернуть</button>\n"
                      u"<button id=\"leave\" type=\"button\" onclick=\"leaveFullScreen()\">"
                      u"Свернуть</button></p>\n"
                      u"<p id=\"state\" data-state=\"normal\" data-changes=\"0\">Обычный вид</p>\n"
                      u"<p id=\"error\"></p>"_s,
                      script);
}

QString SupportPages::post()
{
    return Html::page(u"Новое сообщение"_s,
                      u"<h2>Новое сообщение</h2>\n"
                      u"<form name=\"post\" action=\"/forum/post.php\" method=\"POST\">\n"
                      u"<textarea name=\"message\" rows=\"8\" cols=\"60\" spellcheck=\"true\">"
                      u"</textarea><br>\n"
                      u"<input type=\"submit\" name=\"send\" value=\"Отправить\"></form>"_s);
}

QString SupportPages::badRequest(const QString &why)
{
    return Html::page(u"Неверный запрос"_s, u"<h1>Неверный запрос</h1>\n<p id=\"why\">"_s +
                                                Html::escape(why) + u"</p>"_s);
}

QByteArray SupportPages::imageLogo()
{
    // A dark-bordered orange square crossed by yellow diagonals.
    static const QByteArray png = QByteArray::fromHex(
        "89504e470d0a1a0a0000000d494844520000001000000010080200000090916836000000574944415478da63"
        "70501020093100f1ff070e0702040822a032a8060887a06a2089d0805f0f5c0a45032e3dc882e81a30f5a071"
        "b1684056846921760d10a5589d47250da43989344f9316aca4451c694983e4c4471202003a7f12b4aca8d06c"
        "0000000049454e44ae426082");
    return png;
}

} // namespace gamesim
