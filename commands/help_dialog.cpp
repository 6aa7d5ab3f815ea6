// The list of keys and of the number marks option, opened with F1.
#include "commands/help_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "desktop/look.h"
#include "speech/hint_words.h"
#include "speech/spoken.h"

namespace irodorin {
namespace {

struct KeyLine {
    std::string_view keys;
    std::string_view effect;
};

struct Section {
    std::string_view title;
    std::vector<KeyLine> lines;
};

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString paragraph(std::string_view text) {
    return QStringLiteral("<p>%1</p>").arg(toQString(text).toHtmlEscaped());
}

// The hint: its keys, its four levels, and every technique it names with what the technique does.
QString hintList() {
    QString html = QStringLiteral("<p><b>ヒント</b></p>");
    const std::string_view lines[] = {
        "H（盤で）、または右クリックのメニューの「ヒント」で、いまの盤のヒントを出します。"
        "同じ手についてもう一度押すと、一段ずつ詳しくなります。",
        "1 "
        "どこを見るか：行・列・ブロックかマスを枠で囲み、「3行目を見てください」のように言います。",
        "2 何をするか：手筋の名前と、ここで何が言えるかを言います。",
        "3 証拠：手のもとになるマスに印をつけ、色と消えるメモ（線で消します）と入る色を言います。",
        "4 手：手を打ちます。色を入れるときは正しく入れたのと同じで、お手つきにはなりません。"
        "入れたマスには白い枠がつきます。",
        "メモを書いているときは、先にメモを調べます。答えの色が抜けているマスがあれば、それを"
        "教え、4 でその色のメモを戻します。メモを使う手でメモが書かれていなければ、4 で候補を"
        "書き込んでから手を打ちます。",
        "Esc、色を入れる手、メモの書き換え、新しい問題でヒントは消えます。次はまた 1 からです。"
        "ヒントを使って解いた問題は「ヒントあり」として記録され、最高記録にはなりません。",
    };
    for (std::string_view line : lines) html += paragraph(line);
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (int k = 0; k < TECHNIQUE_COUNT; ++k) {
        const auto technique = static_cast<Technique>(k);
        html += QStringLiteral(
                    "<tr><td style=\"padding-left:12px\" nowrap><b>%1</b></td><td>%2</td></tr>")
                    .arg(techniqueName(technique).toHtmlEscaped(),
                         techniqueExplanation(technique).toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

// The keys by where they work, then the colours' numbers and how marks are turned on and off.
QString keyList() {
    const Section sections[] = {
        {"ウィンドウのどこでも",
         {{"Tab／Shift+Tab", "問題番号の欄、▲、▼、問題セット、解答を見る、盤の順に移ります。"},
          {"Pause", "時間を止めて盤を隠します（一時停止）。もう一度押すと続きから始まります。"},
          {"Ctrl+M", "色に番号を表示します。もう一度押すと消えます。"},
          {"Ctrl+O", "問題集のファイルを開きます。"},
          {"Ctrl+V",
           "クリップボードの問題を貼り付けて、すぐに始めます（問題番号の欄では文字の貼り付けです）"
           "。"},
          {"Ctrl+R", "前回の続きを、一時停止したまま出します。"},
          {"Ctrl+T", "記録（問題ごとの最高記録）を開きます。"},
          {"Ctrl+Z", "メモの最後の書き込みを元に戻します（問題番号の欄では文字の元に戻すです）。"},
          {"Ctrl+Y／Ctrl+Shift+Z", "元に戻したメモの書き込みをやり直します。"},
          {"F1", "この操作方法を開きます。"}}},
        {"盤で（Tab で盤に移ると、カーソルの枠が出ます）",
         {{"← ↑ → ↓", "カーソルを１マス動かします。"},
          {"Home／End", "カーソルを行の最初／最後のマスへ動かします。"},
          {"1～9（テンキーも）", "使用する色を選びます。色の番号は下にあります。"},
          {"Space／Enter", "カーソルのマスを選択色で埋めます。クリックと同じです。"},
          {"P", "一時停止します。もう一度押すと続きから始まります。"},
          {"N", "メモ入力に切り替えます。もう一度押すと戻ります。"},
          {"Ctrl+1～9（テンキーも）",
           "カーソルのマスに、その番号の色のメモを書きます（あれば消します）。"},
          {"Backspace／Delete", "カーソルのマスのメモを消します。"}}},
        {"問題番号の欄で", {{"Enter", "問題セットと同じです。"}, {"↑／↓", "▲／▼と同じです。"}}},
        {"この操作方法で", {{"Esc", "閉じます。"}}},
    };
    // A table keeps each key beside its effect however the effect wraps; a screen reader reads
    // it cell by cell, key first.
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const Section& section : sections) {
        html += QStringLiteral("<tr><td colspan=\"2\"><b>%1</b></td></tr>")
                    .arg(toQString(section.title).toHtmlEscaped());
        for (const KeyLine& line : section.lines) {
            html += QStringLiteral(
                        "<tr><td style=\"padding-left:12px\" nowrap><b>%1</b></td><td>%2</td></tr>")
                        .arg(toQString(line.keys).toHtmlEscaped(),
                             toQString(line.effect).toHtmlEscaped());
        }
    }
    html += QStringLiteral("</table>");
    QStringList numbers;
    for (int k = 0; k < PALETTE_SIZE; ++k) {
        numbers += QStringLiteral("%1 %2").arg(k + 1).arg(toQString(SWATCH_NAMES[k]));
    }
    html += QStringLiteral("<p><b>色の番号</b><br>%1</p>").arg(numbers.join(QStringLiteral("　")));
    const std::string_view notes[] = {
        "Ctrl+M で、または、ウィンドウの地や文字の上を右クリックして出るメニューの"
        "「色に番号を表示」で、色の上に番号を表示します。選んだ表示は次に始めたときも続きます。",
        "起動するときのオプション --marks（表示する）と --no-marks（表示しない）は、"
        "その回だけ効きます。",
        "同じメニューの「一時停止」でも一時停止します。ウィンドウを最小化したときも"
        "一時停止します。",
        "同じメニューの「問題集」で、問題番号で選ぶ問題集を選びます。「標準」は５問、"
        "「やさしい」「ふつう」「むずかしい」「とてもむずかしい」はそれぞれ１～1000000番の"
        "問題があります。選んだ問題集は次に始めたときも続き、次の「問題セット」から使われます。"
        "起動するときのオプション "
        "--book（standard、easy、medium、hard、expert）はその回だけ効きます。",
        "問題集のファイル（１行に８１文字の問題、または９行×９文字の盤；空きは 0 か .）は、"
        "Ctrl+O、起動するときのファイル名、またはウィンドウへのドラッグで開きます。n 番の問題は"
        "ファイルの n 番目の問題です。解が一つに決まらない問題などは、行番号と理由を示して"
        "使いません。",
        "遊んでいる途中の問題は自動で保存されます。次に始めたとき、同じメニューの"
        "「前回の続き」、Ctrl+R、または起動するときのオプション --resume で続きから遊べます。",
        "メモ：空きマスを右クリックすると、選択色のメモ（そのマスに入るかもしれない色）を"
        "書きます。もう一度で消します。メモは判定されず、お手つきにもなりません。"
        "メモ入力（N）の間は、左クリックと Space もメモを書きます。",
        "同じメニューの「メモ」には、「メモ入力」、「候補をすべて書き込む」（行・列・ブロックに"
        "まだない色をすべての空きマスに書きます）、「メモをすべて消す」、「元に戻す」、"
        "「やり直す」、「メモを自動で消す」（正しく埋めたマスの行・列・ブロックから"
        "その色のメモを消します）、「選んだ色を強調」（選択色のマスとメモを枠で囲みます）が"
        "あります。後の二つは次に始めたときも続きます。メモは保存され、Ctrl+R で戻ります。",
    };
    for (std::string_view line : notes) {
        html += QStringLiteral("<p>%1</p>").arg(toQString(line).toHtmlEscaped());
    }
    return html + hintList();
}

}  // namespace

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpDialog"));
    setWindowTitle(QStringLiteral("操作方法"));
    setFont(dialogFont());

    auto* text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("HelpText"));
    text->setAccessibleName(QStringLiteral("操作方法"));
    text->setReadOnly(true);
    // A caret that the arrow keys move, as in a document, but no editing.
    text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Tab leaves the text for the button instead of being swallowed by it.
    text->setTabChangesFocus(true);
    text->setHtml(keyList());
    // Tall enough for the whole list at this width, so that no one has to scroll to find a key.
    // Measured on a copy: the text box lays its own document out to its present width.
    constexpr int TEXT_WIDTH = 600;
    const std::unique_ptr<QTextDocument> measured(text->document()->clone());
    measured->setTextWidth(TEXT_WIDTH);
    const int frame = 2 * text->frameWidth();
    // The hint's part at the end may be scrolled to; the keys above it never need it.
    constexpr int TALLEST = 640;
    text->setMinimumSize(
        TEXT_WIDTH + frame,
        std::min(TALLEST, static_cast<int>(std::ceil(measured->size().height()))) + frame);

    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("HelpClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    text->setFocus();
}

}  // namespace irodorin
