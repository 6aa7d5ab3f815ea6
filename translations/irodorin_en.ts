<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Books</name>
    <message>
        <source>%1 が見つかりません</source>
        <translation>%1 was not found</translation>
    </message>
    <message>
        <source>%1 を読めません</source>
        <translation>%1 cannot be read</translation>
    </message>
    <message>
        <source>%1 は大きすぎます（1 GiB まで）</source>
        <translation>%1 is too large (1 GiB at most)</translation>
    </message>
    <message>
        <source>%1 は文字のファイルではありません</source>
        <translation>%1 is not a text file</translation>
    </message>
    <message>
        <source>%1 %2行目：行が長すぎます</source>
        <translation>%1 line %2: the line is too long</translation>
    </message>
    <message>
        <source>%1 に問題がありません</source>
        <translation>%1 holds no puzzles</translation>
    </message>
    <message>
        <source>%1 は開いた後で変わりました。開き直してください</source>
        <translation>%1 changed after it was opened. Open it again</translation>
    </message>
    <message>
        <source>%1 は問題集として読めません（形の崩れた問題が多すぎます）</source>
        <translation>%1 cannot be read as a book (too many malformed puzzles)</translation>
    </message>
    <message>
        <source>%1 を読むにはメモリが足りません</source>
        <translation>Not enough memory to read %1</translation>
    </message>
    <message>
        <source>%1 %2行目：%3</source>
        <translation>%1 line %2: %3</translation>
    </message>
    <message>
        <source>%1：問題が見つかりません</source>
        <translation>%1: no puzzle found</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>やさしい</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>ふつう</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>むずかしい</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>とてもむずかしい</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message numerus="yes">
        <source>パズルの行ではありません（マスが%n個）</source>
        <translation>
            <numerusform>not a line of a puzzle (%n cell)</numerusform>
            <numerusform>not a line of a puzzle (%n cells)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>盤面が%n行で途切れています</source>
        <translation>
            <numerusform>the board stops after %n row</numerusform>
            <numerusform>the board stops after %n rows</numerusform>
        </translation>
    </message>
    <message>
        <source>マスが%1個より多い行です</source>
        <translation>a line of more than %1 cells</translation>
    </message>
    <message>
        <source>パズルの行ではありません</source>
        <translation>not a line of a puzzle</translation>
    </message>
    <message>
        <source>%1文字目の「%2」は数字ではありません</source>
        <translation>character %1, “%2”, is not a digit</translation>
    </message>
    <message>
        <source>%1文字目に数字でない文字があります</source>
        <translation>character %1 is not a digit</translation>
    </message>
    <message>
        <source>0から9の外の数字があります</source>
        <translation>a digit outside 0 to 9</translation>
    </message>
    <message>
        <source>０１２３４５６７８９</source>
        <translation>0123456789</translation>
    </message>
    <message>
        <source>%1行目に同じ色が二つあります</source>
        <translation>row %1 holds a colour twice</translation>
    </message>
    <message>
        <source>%1列目に同じ色が二つあります</source>
        <translation>column %1 holds a colour twice</translation>
    </message>
    <message>
        <source>%1番目のブロックに同じ色が二つあります</source>
        <translation>block %1 holds a colour twice</translation>
    </message>
    <message>
        <source>解がありません</source>
        <translation>no solution</translation>
    </message>
    <message>
        <source>解が一つに決まりません</source>
        <translation>more than one solution</translation>
    </message>
</context>
<context>
    <name>Colour</name>
    <message>
        <source>赤</source>
        <translation>red</translation>
    </message>
    <message>
        <source>青</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>green</translation>
    </message>
    <message>
        <source>水色</source>
        <translation>light blue</translation>
    </message>
    <message>
        <source>茶</source>
        <translation>brown</translation>
    </message>
    <message>
        <source>黄緑</source>
        <translation>yellow-green</translation>
    </message>
    <message>
        <source>ピンク</source>
        <translation>pink</translation>
    </message>
    <message>
        <source>オレンジ</source>
        <translation>orange</translation>
    </message>
</context>
<context>
    <name>ColourSet</name>
    <message>
        <source>デザインの色</source>
        <translation>Design&apos;s colours</translation>
    </message>
    <message>
        <source>見分けやすい色</source>
        <translation>Colours easy to tell apart</translation>
    </message>
    <message>
        <source>色の組 %1</source>
        <translation>Colour set %1</translation>
    </message>
    <message>
        <source>色の組</source>
        <translation>Colour set</translation>
    </message>
    <message>
        <source>番号も表示すると、さらに見分けやすくなります（Ctrl+M）</source>
        <translation>Show the numbers too to tell the colours apart even more easily (Ctrl+M)</translation>
    </message>
</context>
<context>
    <name>DistinctColour</name>
    <message>
        <source>えんじ</source>
        <translation>maroon</translation>
    </message>
    <message>
        <source>青</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>深緑</source>
        <translation>dark green</translation>
    </message>
    <message>
        <source>藤色</source>
        <translation>lavender</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>aubergine</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>jade</translation>
    </message>
    <message>
        <source>薄緑</source>
        <translation>pale mint</translation>
    </message>
    <message>
        <source>オレンジ</source>
        <translation>orange</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>H（盤で）、または右クリックのメニューの「ヒント」で、いまの盤のヒントを出します。同じ手についてもう一度押すと、一段ずつ詳しくなります。</source>
        <translation>H (on the board), or “Hint” in the right-click menu, gives a hint for the board as it is. Asking again about the same move tells a little more each time.</translation>
    </message>
    <message>
        <source>1 どこを見るか：行・列・ブロックかマスを枠で囲み、「3行目を見てください」のように言います。</source>
        <translation>1 Where to look: a row, column, block or cell is framed, and the hint says, for example, “Look at row 3”.</translation>
    </message>
    <message>
        <source>2 何をするか：手筋の名前と、ここで何が言えるかを言います。</source>
        <translation>2 What to do: the technique&apos;s name, and what it shows here.</translation>
    </message>
    <message>
        <source>3 証拠：手のもとになるマスに印をつけ、色と消えるメモ（線で消します）と入る色を言います。</source>
        <translation>3 The proof: the cells the move rests on are marked, and the hint names their colours, the notes that go (struck through) and the colour that goes in.</translation>
    </message>
    <message>
        <source>4 手：手を打ちます。色を入れるときは正しく入れたのと同じで、お手つきにはなりません。入れたマスには白い枠がつきます。</source>
        <translation>4 The move: the hint makes it. A colour it places counts as placed right, never as a mistake; the cell gets a white frame.</translation>
    </message>
    <message>
        <source>メモを書いているときは、先にメモを調べます。答えの色が抜けているマスがあれば、それを教え、4 でその色のメモを戻します。メモを使う手でメモが書かれていなければ、4 で候補を書き込んでから手を打ちます。</source>
        <translation>While you keep notes, the hint checks them first. If a cell lacks its answer&apos;s note, it says so, and 4 puts that note back. If the move needs notes and none are written, 4 fills in the candidates before making the move.</translation>
    </message>
    <message>
        <source>Esc、色を入れる手、メモの書き換え、新しい問題でヒントは消えます。次はまた 1 からです。ヒントを使って解いた問題は「ヒントあり」として記録され、最高記録にはなりません。</source>
        <translation>Esc, placing a colour, changing notes or a new puzzle ends the hint; the next one starts at 1 again. A puzzle solved with hints is recorded under “Hinted” and never makes a best time.</translation>
    </message>
    <message>
        <source>ウィンドウのどこでも</source>
        <translation>Anywhere in the window</translation>
    </message>
    <message>
        <source>Tab／Shift+Tab</source>
        <translation>Tab/Shift+Tab</translation>
    </message>
    <message>
        <source>問題番号の欄、▲、▼、問題セット、解答を見る、盤の順に移ります。</source>
        <translation>Moves through the puzzle number box, ▲, ▼, Set, Answers and the board, in that order.</translation>
    </message>
    <message>
        <source>時間を止めて盤を隠します（一時停止）。もう一度押すと続きから始まります。</source>
        <translation>Stops the clock and hides the board (pause). Press again to go on.</translation>
    </message>
    <message>
        <source>色に番号を表示します。もう一度押すと消えます。</source>
        <translation>Shows a number on each colour. Press again to hide them.</translation>
    </message>
    <message>
        <source>問題集のファイルを開きます。</source>
        <translation>Opens a file of puzzles as the book.</translation>
    </message>
    <message>
        <source>クリップボードの問題を貼り付けて、すぐに始めます（問題番号の欄では文字の貼り付けです）。</source>
        <translation>Pastes the puzzle on the clipboard and starts it at once (in the puzzle number box, it pastes text).</translation>
    </message>
    <message>
        <source>前回の続きを、一時停止したまま出します。</source>
        <translation>Brings back the game left unfinished last time, paused.</translation>
    </message>
    <message>
        <source>記録（問題ごとの最高記録）を開きます。</source>
        <translation>Opens the records (the best time of each puzzle).</translation>
    </message>
    <message>
        <source>メモの最後の書き込みを元に戻します（問題番号の欄では文字の元に戻すです）。</source>
        <translation>Undoes the last change to the notes (in the puzzle number box, it undoes typing).</translation>
    </message>
    <message>
        <source>Ctrl+Y／Ctrl+Shift+Z</source>
        <translation>Ctrl+Y/Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>元に戻したメモの書き込みをやり直します。</source>
        <translation>Redoes the change to the notes that was undone.</translation>
    </message>
    <message>
        <source>この操作方法を開きます。</source>
        <translation>Opens this list of keys.</translation>
    </message>
    <message>
        <source>盤で（Tab で盤に移ると、カーソルの枠が出ます）</source>
        <translation>On the board (Tab to the board shows the cursor&apos;s frame)</translation>
    </message>
    <message>
        <source>← ↑ → ↓</source>
        <translation>← ↑ → ↓</translation>
    </message>
    <message>
        <source>カーソルを１マス動かします。</source>
        <translation>Moves the cursor one cell.</translation>
    </message>
    <message>
        <source>Home／End</source>
        <translation>Home/End</translation>
    </message>
    <message>
        <source>カーソルを行の最初／最後のマスへ動かします。</source>
        <translation>Moves the cursor to the first/last cell of the row.</translation>
    </message>
    <message>
        <source>1～9（テンキーも）</source>
        <translation>1 to 9 (keypad too)</translation>
    </message>
    <message>
        <source>使用する色を選びます。色の番号は下にあります。</source>
        <translation>Chooses the colour to use. The colours&apos; numbers are below.</translation>
    </message>
    <message>
        <source>Space／Enter</source>
        <translation>Space/Enter</translation>
    </message>
    <message>
        <source>カーソルのマスを選択色で埋めます。クリックと同じです。</source>
        <translation>Fills the cursor&apos;s cell with the selected colour, as a click does.</translation>
    </message>
    <message>
        <source>一時停止します。もう一度押すと続きから始まります。</source>
        <translation>Pauses. Press again to go on.</translation>
    </message>
    <message>
        <source>メモ入力に切り替えます。もう一度押すと戻ります。</source>
        <translation>Switches to note mode. Press again to switch back.</translation>
    </message>
    <message>
        <source>Ctrl+1～9（テンキーも）</source>
        <translation>Ctrl+1 to 9 (keypad too)</translation>
    </message>
    <message>
        <source>カーソルのマスに、その番号の色のメモを書きます（あれば消します）。</source>
        <translation>Writes a note of that colour in the cursor&apos;s cell (or removes it).</translation>
    </message>
    <message>
        <source>Backspace／Delete</source>
        <translation>Backspace/Delete</translation>
    </message>
    <message>
        <source>カーソルのマスのメモを消します。</source>
        <translation>Clears the notes of the cursor&apos;s cell.</translation>
    </message>
    <message>
        <source>問題番号の欄で</source>
        <translation>In the puzzle number box</translation>
    </message>
    <message>
        <source>問題セットと同じです。</source>
        <translation>Same as Set.</translation>
    </message>
    <message>
        <source>↑／↓</source>
        <translation>↑/↓</translation>
    </message>
    <message>
        <source>▲／▼と同じです。</source>
        <translation>Same as ▲/▼.</translation>
    </message>
    <message>
        <source>この操作方法で</source>
        <translation>In this list</translation>
    </message>
    <message>
        <source>閉じます。</source>
        <translation>Closes it.</translation>
    </message>
    <message>
        <source>Ctrl+M で、または、ウィンドウの地や文字の上を右クリックして出るメニューの「色に番号を表示」で、色の上に番号を表示します。選んだ表示は次に始めたときも続きます。</source>
        <translation>Ctrl+M, or “Show colour numbers” in the menu a right-click on the window&apos;s background or words opens, shows a number on each colour. The choice lasts to the next start.</translation>
    </message>
    <message>
        <source>起動するときのオプション --marks（表示する）と --no-marks（表示しない）は、その回だけ効きます。</source>
        <translation>The start-up options --marks (show) and --no-marks (hide) hold for that run only.</translation>
    </message>
    <message>
        <source>同じメニューの「一時停止」でも一時停止します。ウィンドウを最小化したときも一時停止します。</source>
        <translation>“Pause” in the same menu pauses too, and so does minimising the window.</translation>
    </message>
    <message>
        <source>同じメニューの「問題集」で、問題番号で選ぶ問題集を選びます。「標準」は５問、「やさしい」「ふつう」「むずかしい」「とてもむずかしい」はそれぞれ１～1000000番の問題があります。選んだ問題集は次に始めたときも続き、次の「問題セット」から使われます。起動するときのオプション --book（standard、easy、medium、hard、expert）はその回だけ効きます。</source>
        <translation>“Book” in the same menu chooses the book the puzzle number is read in. “Standard” has 5 puzzles; “Easy”, “Medium”, “Hard” and “Expert” each have puzzles 1 to 1000000. The book chosen lasts to the next start and is used from the next Set. The start-up option --book (standard, easy, medium, hard, expert) holds for that run only.</translation>
    </message>
    <message>
        <source>問題集のファイル（１行に８１文字の問題、または９行×９文字の盤；空きは 0 か .）は、Ctrl+O、起動するときのファイル名、またはウィンドウへのドラッグで開きます。n 番の問題はファイルの n 番目の問題です。解が一つに決まらない問題などは、行番号と理由を示して使いません。</source>
        <translation>A file of puzzles (81 characters a line, or a board of 9 lines of 9; 0 or . for an empty cell) opens with Ctrl+O, as a file name at start-up, or dropped on the window. Puzzle n is the file&apos;s n-th puzzle. A puzzle without exactly one solution, or otherwise faulty, is not used, and its line and fault are named.</translation>
    </message>
    <message>
        <source>遊んでいる途中の問題は自動で保存されます。次に始めたとき、同じメニューの「前回の続き」、Ctrl+R、または起動するときのオプション --resume で続きから遊べます。</source>
        <translation>A game under way is saved by itself. At the next start, “Last game” in the same menu, Ctrl+R or the start-up option --resume brings it back.</translation>
    </message>
    <message>
        <source>メモ：空きマスを右クリックすると、選択色のメモ（そのマスに入るかもしれない色）を書きます。もう一度で消します。メモは判定されず、お手つきにもなりません。メモ入力（N）の間は、左クリックと Space もメモを書きます。</source>
        <translation>Notes: a right-click on an empty cell writes a note of the selected colour (a colour that may go there); another removes it. Notes are never judged and are never mistakes. In note mode (N), a left click and Space write notes too.</translation>
    </message>
    <message>
        <source>同じメニューの「メモ」には、「メモ入力」、「候補をすべて書き込む」（行・列・ブロックにまだない色をすべての空きマスに書きます）、「メモをすべて消す」、「元に戻す」、「やり直す」、「メモを自動で消す」（正しく埋めたマスの行・列・ブロックからその色のメモを消します）、「選んだ色を強調」（選択色のマスとメモを枠で囲みます）があります。後の二つは次に始めたときも続きます。メモは保存され、Ctrl+R で戻ります。</source>
        <translation>“Notes” in the same menu holds “Note mode”, “Fill in candidates” (writes in every empty cell each colour its row, column and block still lack), “Clear all notes”, “Undo”, “Redo”, “Clean notes automatically” (a cell filled right clears its colour&apos;s notes from its row, column and block) and “Pick out selected colour” (frames the selected colour&apos;s cells and notes). The last two last to the next start. Notes are saved and come back with Ctrl+R.</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>操作方法</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>色の番号</source>
        <translation>Colour numbers</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>  </translation>
    </message>
    <message>
        <source>同じメニューの「色の組」で「見分けやすい色」を選ぶと、色覚の型によらず見分けやすい９色で表示します。「デザインの色」で元の色に戻ります。選んだ色の組は次に始めたときも続きます。</source>
        <translation>Choosing “Colours easy to tell apart” under “Colour set” in the same menu shows nine colours that stay easy to tell apart whatever the kind of colour vision. “Design&apos;s colours” brings the original colours back. The chosen colour set is kept for the next start.</translation>
    </message>
    <message>
        <source>問題をコピーします（問題番号の欄では文字のコピーです）。</source>
        <translation>Copies the puzzle (in the puzzle number box, it copies text).</translation>
    </message>
    <message>
        <source>問題を印刷します。</source>
        <translation>Prints puzzles.</translation>
    </message>
</context>
<context>
    <name>Hint</name>
    <message>
        <source>左上のブロック</source>
        <translation>the top-left block</translation>
    </message>
    <message>
        <source>上のブロック</source>
        <translation>the top block</translation>
    </message>
    <message>
        <source>右上のブロック</source>
        <translation>the top-right block</translation>
    </message>
    <message>
        <source>左のブロック</source>
        <translation>the left block</translation>
    </message>
    <message>
        <source>中央のブロック</source>
        <translation>the centre block</translation>
    </message>
    <message>
        <source>右のブロック</source>
        <translation>the right block</translation>
    </message>
    <message>
        <source>左下のブロック</source>
        <translation>the bottom-left block</translation>
    </message>
    <message>
        <source>下のブロック</source>
        <translation>the bottom block</translation>
    </message>
    <message>
        <source>右下のブロック</source>
        <translation>the bottom-right block</translation>
    </message>
    <message>
        <source>ネイキッドシングル</source>
        <translation>Naked Single</translation>
    </message>
    <message>
        <source>入る色が一つしか残っていないマスには、その色が入ります。</source>
        <translation>A cell with only one colour left takes that colour.</translation>
    </message>
    <message>
        <source>ヒドゥンシングル</source>
        <translation>Hidden Single</translation>
    </message>
    <message>
        <source>行・列・ブロックの中で、ある色が入るマスが一か所しかなければ、そこにその色が入ります。</source>
        <translation>If a colour fits only one place in a row, column or block, it goes there.</translation>
    </message>
    <message>
        <source>ポインティング</source>
        <translation>Pointing</translation>
    </message>
    <message>
        <source>ブロックの中で、ある色が入るマスが一つの行か列に並ぶなら、その行か列のブロックの外のマスにはその色は入りません。</source>
        <translation>If, within a block, a colour fits only cells in one row or column, it cannot go in that row or column outside the block.</translation>
    </message>
    <message>
        <source>クレーミング</source>
        <translation>Claiming</translation>
    </message>
    <message>
        <source>行か列の中で、ある色が入るマスが一つのブロックの中にあるなら、そのブロックのほかのマスにはその色は入りません。</source>
        <translation>If, within a row or column, a colour fits only cells in one block, it cannot go anywhere else in that block.</translation>
    </message>
    <message>
        <source>ネイキッドペア</source>
        <translation>Naked Pair</translation>
    </message>
    <message>
        <source>同じ行・列・ブロックの二つのマスに入る色が同じ二色だけなら、そこのほかのマスにはその二色は入りません。</source>
        <translation>If two cells of a row, column or block can hold only the same two colours, no other cell there can hold those colours.</translation>
    </message>
    <message>
        <source>ヒドゥンペア</source>
        <translation>Hidden Pair</translation>
    </message>
    <message>
        <source>行・列・ブロックの中で、二つの色が入るマスが同じ二つだけなら、その二つのマスにはほかの色は入りません。</source>
        <translation>If, within a row, column or block, two colours fit only the same two cells, those two cells can hold no other colour.</translation>
    </message>
    <message>
        <source>ネイキッドトリプル</source>
        <translation>Naked Triple</translation>
    </message>
    <message>
        <source>同じ行・列・ブロックの三つのマスに入る色が合わせて三色だけなら、そこのほかのマスにはその三色は入りません。</source>
        <translation>If three cells of a row, column or block can hold only three colours between them, no other cell there can hold those colours.</translation>
    </message>
    <message>
        <source>ヒドゥントリプル</source>
        <translation>Hidden Triple</translation>
    </message>
    <message>
        <source>行・列・ブロックの中で、三つの色が入るマスが合わせて三つだけなら、その三つのマスにはほかの色は入りません。</source>
        <translation>If, within a row, column or block, three colours fit only three cells between them, those three cells can hold no other colour.</translation>
    </message>
    <message>
        <source>Xウィング</source>
        <translation>X-Wing</translation>
    </message>
    <message>
        <source>二つの行で、ある色が入るマスが同じ二つの列にしかなければ、その二つの列のほかのマスにはその色は入りません（行と列を入れ替えても同じです）。</source>
        <translation>If in two rows a colour fits only in the same two columns, it cannot go elsewhere in those columns (the same holds with rows and columns swapped).</translation>
    </message>
    <message>
        <source>ソードフィッシュ</source>
        <translation>Swordfish</translation>
    </message>
    <message>
        <source>三つの行で、ある色が入るマスが合わせて三つの列にしかなければ、その三つの列のほかのマスにはその色は入りません（行と列を入れ替えても同じです）。</source>
        <translation>If in three rows a colour fits only in three columns between them, it cannot go elsewhere in those columns (the same holds with rows and columns swapped).</translation>
    </message>
    <message>
        <source>XYウィング</source>
        <translation>XY-Wing</translation>
    </message>
    <message>
        <source>候補が二色のマス（軸）と、軸と一色ずつを分け合い残りの一色が同じ二つのマスがあれば、その二つの両方と同じ行・列・ブロックにあるマスには、その残りの色は入りません。</source>
        <translation>Given a cell with two candidates (the pivot) and two cells that each share one of its colours and have the same other colour, no cell that sees both of those cells can hold that other colour.</translation>
    </message>
    <message>
        <source>XYZウィング</source>
        <translation>XYZ-Wing</translation>
    </message>
    <message>
        <source>候補が三色のマス（軸）と、その中の二色ずつを持ち一色を分け合う二つのマスがあれば、三つすべてと同じ行・列・ブロックにあるマスには、その分け合う色は入りません。</source>
        <translation>Given a cell with three candidates (the pivot) and two cells that each hold two of them, sharing one colour, no cell that sees all three can hold the shared colour.</translation>
    </message>
    <message>
        <source>名前のある手筋の外</source>
        <translation>Beyond the named techniques</translation>
    </message>
    <message>
        <source>名前のある手筋で進めないときは、候補の一番少ないマスを答えから埋めます。</source>
        <translation>When no named technique helps, the cell with the fewest candidates is filled from the answer.</translation>
    </message>
    <message>
        <source>%1と%2</source>
        <comment>a list of colours</comment>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <comment>a list of cells</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1・%2</source>
        <comment>the colours a unit holds</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>この行に%1</source>
        <comment>what the single&apos;s row holds</comment>
        <translation>the row has %1</translation>
    </message>
    <message>
        <source>この列に%1</source>
        <comment>what the single&apos;s column holds</comment>
        <translation>the column has %1</translation>
    </message>
    <message>
        <source>このブロックに%1</source>
        <comment>what the single&apos;s block holds</comment>
        <translation>the block has %1</translation>
    </message>
    <message>
        <source>%1があります。</source>
        <comment>the units of a single and the colours they hold</comment>
        <translation>Here %1.</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <comment>a list of units and the colours they hold</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1に%2を入れました。</source>
        <translation>Put %2 in %1.</translation>
    </message>
    <message>
        <source>%1に%2が入ります。</source>
        <translation>So %1 takes %2.</translation>
    </message>
    <message>
        <source>%1から%2</source>
        <comment>cells, then the colours they lose</comment>
        <translation>%2 from %1</translation>
    </message>
    <message>
        <source>%1を、%2</source>
        <comment>a list of removals</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1を消しました。</source>
        <translation>Removed %1.</translation>
    </message>
    <message>
        <source>%1を消します。</source>
        <translation>Remove %1.</translation>
    </message>
    <message>
        <source>%1のほかのマスから%2を消しました。</source>
        <translation>Removed %2 from the other cells of %1.</translation>
    </message>
    <message>
        <source>%1のほかのマスから%2を消します。</source>
        <translation>Remove %2 from the other cells of %1.</translation>
    </message>
    <message>
        <source>%1と%2</source>
        <comment>a list of units</comment>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1行目</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>%1列目</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>%1を見てください</source>
        <translation>Look at %1</translation>
    </message>
    <message>
        <source>このマスに入る色は一つだけです</source>
        <translation>only one colour fits this cell</translation>
    </message>
    <message>
        <source>この行で%1が入るのは一か所だけです</source>
        <translation>%1 fits only one place in this row</translation>
    </message>
    <message>
        <source>この列で%1が入るのは一か所だけです</source>
        <translation>%1 fits only one place in this column</translation>
    </message>
    <message>
        <source>このブロックで%1が入るのは一か所だけです</source>
        <translation>%1 fits only one place in this block</translation>
    </message>
    <message>
        <source>このブロックで%1が入るマスは一つの行に並ぶので、その行のほかのマスには%1は入りません</source>
        <translation>in this block %1 fits only cells in one row, so %1 cannot go elsewhere in that row</translation>
    </message>
    <message>
        <source>このブロックで%1が入るマスは一つの列に並ぶので、その列のほかのマスには%1は入りません</source>
        <translation>in this block %1 fits only cells in one column, so %1 cannot go elsewhere in that column</translation>
    </message>
    <message>
        <source>この行で%1が入るマスは一つのブロックの中にあるので、そのブロックのほかのマスには%1は入りません</source>
        <translation>in this row %1 fits only cells in one block, so %1 cannot go elsewhere in that block</translation>
    </message>
    <message>
        <source>この列で%1が入るマスは一つのブロックの中にあるので、そのブロックのほかのマスには%1は入りません</source>
        <translation>in this column %1 fits only cells in one block, so %1 cannot go elsewhere in that block</translation>
    </message>
    <message>
        <source>この行の二つのマスには%1しか入らないので、ほかのマスには%1は入りません</source>
        <translation>two cells of this row can hold only %1, so no other cell of it can hold %1</translation>
    </message>
    <message>
        <source>この列の二つのマスには%1しか入らないので、ほかのマスには%1は入りません</source>
        <translation>two cells of this column can hold only %1, so no other cell of it can hold %1</translation>
    </message>
    <message>
        <source>このブロックの二つのマスには%1しか入らないので、ほかのマスには%1は入りません</source>
        <translation>two cells of this block can hold only %1, so no other cell of it can hold %1</translation>
    </message>
    <message>
        <source>この行の三つのマスには%1しか入らないので、ほかのマスには%1は入りません</source>
        <translation>three cells of this row can hold only %1, so no other cell of it can hold %1</translation>
    </message>
    <message>
        <source>この列の三つのマスには%1しか入らないので、ほかのマスには%1は入りません</source>
        <translation>three cells of this column can hold only %1, so no other cell of it can hold %1</translation>
    </message>
    <message>
        <source>このブロックの三つのマスには%1しか入らないので、ほかのマスには%1は入りません</source>
        <translation>three cells of this block can hold only %1, so no other cell of it can hold %1</translation>
    </message>
    <message>
        <source>この行で%1が入るのは同じ二つのマスだけなので、その二つにはほかの色は入りません</source>
        <translation>in this row %1 fit only the same two cells, so those two can hold no other colour</translation>
    </message>
    <message>
        <source>この列で%1が入るのは同じ二つのマスだけなので、その二つにはほかの色は入りません</source>
        <translation>in this column %1 fit only the same two cells, so those two can hold no other colour</translation>
    </message>
    <message>
        <source>このブロックで%1が入るのは同じ二つのマスだけなので、その二つにはほかの色は入りません</source>
        <translation>in this block %1 fit only the same two cells, so those two can hold no other colour</translation>
    </message>
    <message>
        <source>この行で%1が入るのは同じ三つのマスだけなので、その三つにはほかの色は入りません</source>
        <translation>in this row %1 fit only the same three cells, so those three can hold no other colour</translation>
    </message>
    <message>
        <source>この列で%1が入るのは同じ三つのマスだけなので、その三つにはほかの色は入りません</source>
        <translation>in this column %1 fit only the same three cells, so those three can hold no other colour</translation>
    </message>
    <message>
        <source>このブロックで%1が入るのは同じ三つのマスだけなので、その三つにはほかの色は入りません</source>
        <translation>in this block %1 fit only the same three cells, so those three can hold no other colour</translation>
    </message>
    <message>
        <source>この二つの行で%1が入るのは同じ二つの列だけなので、その列のほかのマスには%1は入りません</source>
        <translation>in these two rows %1 fits only the same two columns, so %1 cannot go elsewhere in those columns</translation>
    </message>
    <message>
        <source>この二つの列で%1が入るのは同じ二つの行だけなので、その行のほかのマスには%1は入りません</source>
        <translation>in these two columns %1 fits only the same two rows, so %1 cannot go elsewhere in those rows</translation>
    </message>
    <message>
        <source>この三つの行で%1が入るのは同じ三つの列だけなので、その列のほかのマスには%1は入りません</source>
        <translation>in these three rows %1 fits only three columns, so %1 cannot go elsewhere in those columns</translation>
    </message>
    <message>
        <source>この三つの列で%1が入るのは同じ三つの行だけなので、その行のほかのマスには%1は入りません</source>
        <translation>in these three columns %1 fits only three rows, so %1 cannot go elsewhere in those rows</translation>
    </message>
    <message>
        <source>このマスが%1のどちらでも、つながる二つのマスのどちらかが%2になるので、その両方と同じ行・列・ブロックにあるマスには%2は入りません</source>
        <translation>whichever of %1 this cell takes, one of the two linked cells becomes %2, so no cell that sees both of them can hold %2</translation>
    </message>
    <message>
        <source>このマスとつながる二つのマスのどれかが%1になるので、三つすべてと同じ行・列・ブロックにあるマスには%1は入りません</source>
        <translation>this cell or one of its two linked cells becomes %1, so no cell that sees all three can hold %1</translation>
    </message>
    <message>
        <source>名前のある手筋はどれも当てはまりません。候補の一番少ないマスを答えから埋めます</source>
        <translation>No named technique applies. The cell with the fewest candidates is filled from the answer</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <comment>a technique, then what it does here</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1のメモには%2だけが残っています。</source>
        <translation>Only %2 is left in the notes of %1.</translation>
    </message>
    <message>
        <source>%1に%2があるので、%3のメモには%4だけが残っています。</source>
        <translation>As %1 holds %2, only %4 is left in the notes of %3.</translation>
    </message>
    <message>
        <source>%1にほかの色があります。</source>
        <translation>The other colours are in %1.</translation>
    </message>
    <message>
        <source>%1の%2と、%3のメモが、この行のほかのマスをふさいでいます。</source>
        <translation>The %2 in %1 and the notes of %3 close the other cells of this row.</translation>
    </message>
    <message>
        <source>%1の%2と、%3のメモが、この列のほかのマスをふさいでいます。</source>
        <translation>The %2 in %1 and the notes of %3 close the other cells of this column.</translation>
    </message>
    <message>
        <source>%1の%2と、%3のメモが、このブロックのほかのマスをふさいでいます。</source>
        <translation>The %2 in %1 and the notes of %3 close the other cells of this block.</translation>
    </message>
    <message>
        <source>%1の%2が、この行のほかのマスをふさいでいます。</source>
        <translation>The %2 in %1 closes the other cells of this row.</translation>
    </message>
    <message>
        <source>%1の%2が、この列のほかのマスをふさいでいます。</source>
        <translation>The %2 in %1 closes the other cells of this column.</translation>
    </message>
    <message>
        <source>%1の%2が、このブロックのほかのマスをふさいでいます。</source>
        <translation>The %2 in %1 closes the other cells of this block.</translation>
    </message>
    <message>
        <source>%1のメモには%2がありません。</source>
        <translation>The notes of %1 have no %2.</translation>
    </message>
    <message>
        <source>%1が入るのは%2だけです。</source>
        <translation>Only %2 can take %1.</translation>
    </message>
    <message>
        <source>%1には%2しか入りません。</source>
        <translation>Only %2 fit %1.</translation>
    </message>
    <message>
        <source>%1には%2が入り、%3のどちらかが%4になります。</source>
        <translation>Whichever of %2 goes in %1, one of %3 becomes %4.</translation>
    </message>
    <message>
        <source>%1、%2のどれかが%3になります。</source>
        <translation>One of %1; %2 becomes %3.</translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>sentences one after the other</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>この手はメモを使います。候補をすべて書き込んでから進めます</source>
        <translation>This step uses notes. The candidates are written in first</translation>
    </message>
    <message>
        <source>%1のメモに%2がありません</source>
        <translation>The notes of %1 lack %2</translation>
    </message>
    <message>
        <source>%1のメモに入るはずの色がありません</source>
        <translation>The notes of %1 lack the colour that belongs there</translation>
    </message>
    <message>
        <source>%1と同じ行・列・ブロックに%2はまだないので、%2のメモは消せません</source>
        <translation>No cell sharing a row, column or block with %1 holds %2 yet, so the %2 note cannot go</translation>
    </message>
    <message>
        <source>%1のメモに%2を戻しました</source>
        <translation>Put %2 back in the notes of %1</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <comment>what the step does, then that it needs notes</comment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>候補をすべて書き込み、%1</source>
        <translation>Wrote in every candidate. %1</translation>
    </message>
</context>
<context>
    <name>Keeping</name>
    <message>
        <source>前回の続きがあります（Ctrl+R）</source>
        <translation>Your last game is waiting (Ctrl+R)</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>盤面</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>%1列</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>%1行</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>%1行%2列の答え</source>
        <translation>Answer for row %1, column %2</translation>
    </message>
    <message>
        <source>左から%1本目の縦の太線</source>
        <translation>Thick vertical line %1 from the left</translation>
    </message>
    <message>
        <source>上から%1本目の横の太線</source>
        <translation>Thick horizontal line %1 from the top</translation>
    </message>
    <message>
        <source>イロドリン</source>
        <translation>Irodorin</translation>
    </message>
    <message>
        <source>quillmereギャラリー&#x3000;イロドリン</source>
        <translation>quillmere Gallery  Irodorin</translation>
    </message>
    <message>
        <source>一時停止中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>&#x3000;イロドリン&#x3000;（ＨＰ公開版&#x3000;全５問）              &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;ルール&#x3000;&#x3000;９Ｘ９のワクに９種類の色が縦９列・横９列のおよび太線で囲まれた３Ｘ３の各ブロックに重複しないように１色ずつ入ります。</source>
        <translation> Irodorin  (web edition, 5 puzzles)   Rules: nine colours go into the 9x9 grid so that every row, every column and every 3x3 block framed by thick lines holds each colour once.</translation>
    </message>
    <message>
        <source>第&#x3000;&#x3000;&#x3000;&#x3000;問</source>
        <translation>#</translation>
    </message>
    <message>
        <source>使用する色（9色）</source>
        <translation>Colours (9)</translation>
    </message>
    <message>
        <source>お手つき回数&#x3000;&#x3000;&#x3000;&#x3000;回</source>
        <translation>Mistakes</translation>
    </message>
    <message>
        <source>&#x3000;選択色</source>
        <translation> Chosen</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>quillmereギャラリー&#x3000;パズルコーナー</source>
        <translation>quillmere Gallery  Puzzle Corner</translation>
    </message>
    <message>
        <source>同じ色の点どうしを線でつなぐ新しい色パズル「イロツナギ」も、quillmereギャラリーで公開中です。</source>
        <translation>Our new colour puzzle “Irotsunagi”, joining dots of one colour with lines, is also at quillmere Gallery.</translation>
    </message>
    <message>
        <source>https://example.com/quillmere/    メール puzzle@example.com</source>
        <translation>https://example.com/quillmere/    Mail puzzle@example.com</translation>
    </message>
    <message>
        <source>ご意見ご感想はこちらまで</source>
        <translation>Comments welcome:</translation>
    </message>
    <message>
        <source>このゲームは自由に遊んだり、ほかの人に配ったりしてかまいません。&#x3000;2026年12月作成</source>
        <translation>Play this game freely and give it to anyone you like.  Made in December 2026</translation>
    </message>
    <message>
        <source>問題番号</source>
        <translation>Puzzle number</translation>
    </message>
    <message>
        <source>お手つき回数</source>
        <translation>Mistakes</translation>
    </message>
    <message>
        <source>問題セット</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>解答を見る</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>問題番号を一つ上げる</source>
        <translation>Next puzzle number</translation>
    </message>
    <message>
        <source>問題番号を一つ下げる</source>
        <translation>Previous puzzle number</translation>
    </message>
    <message>
        <source>色パズル「イロツナギ」の表紙</source>
        <translation>Cover of the colour puzzle “Irotsunagi”</translation>
    </message>
    <message>
        <source>イロツナギ</source>
        <translation>Irotsunagi</translation>
    </message>
    <message>
        <source>同じ色をつなごう</source>
        <translation>Join the same colours</translation>
    </message>
    <message>
        <source>quillmereギャラリー</source>
        <translation>quillmere Gallery</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>%1行%2列</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>%1 空き</source>
        <translation>%1 empty</translation>
    </message>
    <message>
        <source>%1 空き メモ %2</source>
        <translation>%1 empty, notes %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>答え %1</source>
        <translation>answer %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>お手つき回数 %1回</source>
        <translation>Mistakes %1</translation>
    </message>
    <message>
        <source>メモ %1</source>
        <translation>note %1</translation>
    </message>
    <message>
        <source>%1 を消しました</source>
        <translation>%1 removed</translation>
    </message>
    <message>
        <source>%1 メモはありません</source>
        <translation>%1 has no notes</translation>
    </message>
    <message numerus="yes">
        <source>%1 メモを%n個消しました</source>
        <translation>
            <numerusform>%1: %n note removed</numerusform>
            <numerusform>%1: %n notes removed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>候補をすべて書き込みました メモ%n個</source>
        <translation>
            <numerusform>Candidates filled in: %n note</numerusform>
            <numerusform>Candidates filled in: %n notes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>メモをすべて消しました %n個</source>
        <translation>
            <numerusform>All notes cleared: %n</numerusform>
            <numerusform>All notes cleared: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>メモを%n個自動で消しました</source>
        <translation>
            <numerusform>%n note cleaned automatically</numerusform>
            <numerusform>%n notes cleaned automatically</numerusform>
        </translation>
    </message>
    <message>
        <source>元に戻しました %1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>やり直しました %1</source>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>メモ入力 オン</source>
        <translation>Note mode on</translation>
    </message>
    <message>
        <source>メモ入力 オフ</source>
        <translation>Note mode off</translation>
    </message>
    <message>
        <source>色の番号 表示</source>
        <translation>Colour numbers shown</translation>
    </message>
    <message>
        <source>色の番号 非表示</source>
        <translation>Colour numbers hidden</translation>
    </message>
    <message>
        <source>選択色</source>
        <translation>Selected colour</translation>
    </message>
</context>
<context>
    <name>irodorin::BookCommands</name>
    <message>
        <source>問題集：%1</source>
        <translation>Book: %1</translation>
    </message>
    <message>
        <source>問題集を開く</source>
        <translation>Open a book</translation>
    </message>
    <message>
        <source>問題集 (*.sdm *.sdk *.ss *.txt)</source>
        <translation>Puzzle books (*.sdm *.sdk *.ss *.txt)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>「%1」という問題はありません。</source>
        <translation>There is no puzzle “%1”.</translation>
    </message>
    <message>
        <source>貼り付けた問題は「%1」の問題と違います。</source>
        <translation>The pasted puzzle is not the puzzle “%1”.</translation>
    </message>
    <message>
        <source>問題をコピーしました</source>
        <translation>Puzzle copied</translation>
    </message>
    <message>
        <source>yyyy年M月d日</source>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>今日の問題 %1</source>
        <translation>Puzzle of the day, %1</translation>
    </message>
</context>
<context>
    <name>irodorin::Form1</name>
    <message>
        <source>お手つきは１０回までです。</source>
        <translation>You may make up to 10 mistakes.</translation>
    </message>
    <message>
        <source>お手つきを１０回したのでやり直しです。</source>
        <translation>10 mistakes: try this puzzle again.</translation>
    </message>
    <message numerus="yes">
        <source>正解です。時間は%1でした。（ヒント%n回）</source>
        <translation>
            <numerusform>Solved! Your time was %1 (%n hint).</numerusform>
            <numerusform>Solved! Your time was %1 (%n hints).</numerusform>
        </translation>
    </message>
    <message>
        <source>正解です。時間は%1でした。</source>
        <translation>Solved! Your time was %1.</translation>
    </message>
</context>
<context>
    <name>irodorin::GameMenu</name>
    <message>
        <source>色に番号を表示</source>
        <translation>Show colour numbers</translation>
    </message>
    <message>
        <source>問題集を開く…</source>
        <translation>Open book…</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>前回の続き</source>
        <translation>Last game</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>問題集</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>メモ入力</source>
        <translation>Note mode</translation>
    </message>
    <message>
        <source>候補をすべて書き込む</source>
        <translation>Fill in candidates</translation>
    </message>
    <message>
        <source>メモをすべて消す</source>
        <translation>Clear all notes</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>メモを自動で消す</source>
        <translation>Clean notes automatically</translation>
    </message>
    <message>
        <source>選んだ色を強調</source>
        <translation>Pick out selected colour</translation>
    </message>
    <message>
        <source>メモ</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>問題をコピー</source>
        <translation>Copy puzzle</translation>
    </message>
    <message>
        <source>今日の問題</source>
        <translation>Puzzle of the day</translation>
    </message>
    <message>
        <source>印刷…</source>
        <translation>Print…</translation>
    </message>
</context>
<context>
    <name>irodorin::Keeper</name>
    <message>
        <source>新記録です。これまでの記録は%1でした。</source>
        <translation>A new best time! The best was %1.</translation>
    </message>
</context>
<context>
    <name>irodorin::PrintDialog</name>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>答えのページを付ける</source>
        <translation>Add pages with the answers</translation>
    </message>
    <message>
        <source>問題集</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>最初の問題番号</source>
        <translation>First puzzle number</translation>
    </message>
    <message>
        <source>問題の数</source>
        <translation>Number of puzzles</translation>
    </message>
    <message>
        <source>1ページの問題の数</source>
        <translation>Puzzles per page</translation>
    </message>
    <message>
        <source>印刷…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>プレビュー…</source>
        <translation>Preview…</translation>
    </message>
</context>
<context>
    <name>irodorin::PuzzlePages</name>
    <message>
        <source>%1 第%2問</source>
        <translation>%1, puzzle %2</translation>
    </message>
</context>
<context>
    <name>irodorin::RecordsDialog</name>
    <message>
        <source>yyyy-MM-dd</source>
        <extracomment>A date&apos;s format, as QDate::toString reads it; month names are English.</extracomment>
        <translation>d MMM yyyy</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>問題ごとの最高記録</source>
        <translation>Best time of each puzzle</translation>
    </message>
    <message>
        <source>問題集</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>問題</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>最高記録</source>
        <translation>Best time</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Solves</translation>
    </message>
    <message>
        <source>ヒントあり</source>
        <translation>Hinted</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>まだ記録はありません。</source>
        <translation>No records yet.</translation>
    </message>
    <message numerus="yes">
        <source>%n問の記録があります。</source>
        <translation>
            <numerusform>Records of %n puzzle.</numerusform>
            <numerusform>Records of %n puzzles.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>irodorin::Shelf</name>
    <message numerus="yes">
        <source>%1（全%n問）を開きました</source>
        <translation>
            <numerusform>Opened %1 (%n puzzle)</numerusform>
            <numerusform>Opened %1 (%n puzzles)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>irodorin::SolvesChart</name>
    <message>
        <source>%1の解いた時間のグラフ</source>
        <translation>Chart of %1 solve times</translation>
    </message>
    <message numerus="yes">
        <source>解いた順に%n回の時間を点で示します。</source>
        <translation>
            <numerusform>Shows the time of %n solve as a dot. </numerusform>
            <numerusform>Shows the times of %n solves as dots, in the order solved. </numerusform>
        </translation>
    </message>
    <message>
        <source>最高記録は%1、ヒントなしの最近20回の中央値は%2です。</source>
        <translation>Best time %1; median of the last 20 without hints %2. </translation>
    </message>
    <message>
        <source>ヒントなしで解いた回はありません。</source>
        <translation>No solve without hints. </translation>
    </message>
    <message numerus="yes">
        <source>ヒントを使った%n回は白抜きの点です。</source>
        <translation>
            <numerusform>The %n solve with hints is a hollow dot.</numerusform>
            <numerusform>The %n solves with hints are hollow dots. </numerusform>
        </translation>
    </message>
    <message>
        <source>%1から%2まで。</source>
        <translation>From %1 to %2.</translation>
    </message>
</context>
<context>
    <name>irodorin::SolvesPage</name>
    <message>
        <source>記録を読んでいます…</source>
        <translation>Reading the records…</translation>
    </message>
    <message>
        <source>統計</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>ほかの問題</source>
        <translation>Other puzzles</translation>
    </message>
    <message>
        <source>まだ解いた記録はありません。これから解く問題が一つずつここに加わります。</source>
        <translation>No solves are kept yet. Each problem you solve from now on is added here.</translation>
    </message>
    <message numerus="yes">
        <source>解いた問題 %n問</source>
        <translation>
            <numerusform>Problems solved: %n</numerusform>
            <numerusform>Problems solved: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>解いた回数 %n回</source>
        <translation>
            <numerusform>Solves: %n</numerusform>
            <numerusform>Solves: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>最高記録 %1</source>
        <translation>Best time: %1</translation>
    </message>
    <message>
        <source>最高記録 なし</source>
        <translation>Best time: none</translation>
    </message>
    <message>
        <source>ヒントなしの最近20回の中央値 %1</source>
        <translation>Median of the last 20 without hints: %1</translation>
    </message>
    <message>
        <source>ヒントなしの最近20回の中央値 なし</source>
        <translation>Median of the last 20 without hints: none</translation>
    </message>
    <message>
        <source>ヒントを使った割合 %1%</source>
        <translation>Solves with hints: %1%</translation>
    </message>
    <message>
        <source>続けて解いた日数 今%1日、最長%2日</source>
        <translation>Days in a row: %1 now, %2 at longest</translation>
    </message>
    <message>
        <source>今日の問題を続けて解いた日数 今%1日、最長%2日</source>
        <translation>Puzzle of the day, days in a row: %1 now, %2 at longest</translation>
    </message>
</context>
</TS>
