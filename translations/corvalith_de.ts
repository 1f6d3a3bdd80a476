<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AddImages</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Datei(en) hinzufügen - Strg halten, um mehrere Dateien zu wählen</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte einen Ordner wählen:</translation>
    </message>
    <message>
        <source>PNG (*.png)|*.png|All supported pictures (%1)|%2|</source>
        <translation>PNG (*.png)|*.png|Alle lesbaren Bilder (%1)|%2|</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 takes a whole number from %2 to %3, not &apos;%4&apos;</source>
        <translation>%1 erwartet eine ganze Zahl von %2 bis %3, nicht &apos;%4&apos;</translation>
    </message>
    <message>
        <source>--common-size takes none, smallest, largest or pixels from 1 to %1, not &apos;%2&apos;</source>
        <translation>--common-size erwartet none, smallest, largest oder Pixel von 1 bis %1, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--output needs a folder or a file name</source>
        <translation>--output braucht einen Ordner oder einen Dateinamen</translation>
    </message>
    <message>
        <source>lossy quality from 1 to 100 of a JPEG or WebP result (default: JPEG 90, WebP lossless)</source>
        <translation>verlustbehaftete Qualität von 1 bis 100 eines JPEG- oder WebP-Ergebnisses (Standard: JPEG 90, WebP verlustfrei)</translation>
    </message>
    <message>
        <source>keep or srgb: with keep (the default), pictures that all share one wide-gamut colour space (Display P3, Adobe RGB, ...) give a result in that space, its profile embedded; with srgb, every result is sRGB</source>
        <translation>keep oder srgb: mit keep (Standard) ergeben Bilder, die alle denselben Farbraum mit großem Farbumfang teilen (Display P3, Adobe RGB, ...), ein Ergebnis in diesem Farbraum, mit eingebettetem Profil; mit srgb ist jedes Ergebnis sRGB</translation>
    </message>
    <message>
        <source>--colour takes keep or srgb, not &apos;%1&apos;</source>
        <translation>--colour erwartet keep oder srgb, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the folder where joined.png (or the part files joined-1.png, ...) go, made when missing (default: the current folder); or, ending in .png, .jpg, .jpeg or .webp in any letter case, the result file itself, in that format (parts NAME-1.ext, NAME-2.ext, ...)</source>
        <translation>der Ordner für joined.png (oder die Teildateien joined-1.png, ...), angelegt, wenn er fehlt (Standard: der aktuelle Ordner); oder, endend auf .png, .jpg, .jpeg oder .webp in beliebiger Schreibweise, die Ergebnisdatei selbst in diesem Format (Teile NAME-1.ext, NAME-2.ext, ...)</translation>
    </message>
    <message>
        <source>top to bottom</source>
        <translation>von oben nach unten</translation>
    </message>
    <message>
        <source>left to right (the default)</source>
        <translation>von links nach rechts (Standard)</translation>
    </message>
    <message>
        <source>every picture reduced to PERCENT per cent of its size, 1 to 100 (default: full size)</source>
        <translation>jedes Bild auf PERCENT Prozent seiner Größe verkleinert, 1 bis 100 (Standard: volle Größe)</translation>
    </message>
    <message>
        <source>--reduce takes a whole per cent from 1 to 100, not &apos;%1&apos;</source>
        <translation>--reduce erwartet ganze Prozent von 1 bis 100, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>start, center or end: where each picture sits across the direction (top, middle, bottom left to right; left, centre, right top to bottom; default: start)</source>
        <translation>start, center oder end: wo jedes Bild quer zur Richtung sitzt (oben, Mitte, unten von links nach rechts; links, Mitte, rechts von oben nach unten; Standard: start)</translation>
    </message>
    <message>
        <source>--align takes start, center or end, not &apos;%1&apos;</source>
        <translation>--align erwartet start, center oder end, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>pixels between neighbouring pictures, and between rows or columns, 0 to 10000 (default: 0)</source>
        <translation>Pixel zwischen benachbarten Bildern und zwischen Zeilen oder Spalten, 0 bis 10000 (Standard: 0)</translation>
    </message>
    <message>
        <source>pixels around the whole result, 0 to 10000 (default: 0)</source>
        <translation>Pixel um das ganze Ergebnis, 0 bis 10000 (Standard: 0)</translation>
    </message>
    <message>
        <source>#RRGGBB, or transparent for an RGBA result (default: #F0F0F0)</source>
        <translation>#RRGGBB oder transparent für ein RGBA-Ergebnis (Standard: #F0F0F0)</translation>
    </message>
    <message>
        <source>--background takes #RRGGBB or transparent, not &apos;%1&apos;</source>
        <translation>--background erwartet #RRGGBB oder transparent, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>none, smallest, largest or a number of pixels: every picture scaled to that side across the direction, keeping its shape (default: none)</source>
        <translation>none, smallest, largest oder eine Pixelzahl: jedes Bild quer zur Richtung auf diese Seitenlänge skaliert, in seiner Form (Standard: none)</translation>
    </message>
    <message>
        <source>N pictures per row (left to right) or per column (top to bottom); 0 is one strip (default: 0)</source>
        <translation>N Bilder pro Zeile (von links nach rechts) oder pro Spalte (von oben nach unten); 0 ist ein Streifen (Standard: 0)</translation>
    </message>
    <message>
        <source>%1 takes #RRGGBB, not &apos;%2&apos;</source>
        <translation>%1 erwartet #RRGGBB, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--caption needs none, name, stem, number or a pattern</source>
        <translation>--caption braucht none, name, stem, number oder ein Muster</translation>
    </message>
    <message>
        <source>a caption under each picture: none (the default), name (its file name), stem (without the extension), number (in the list), or a pattern where %f is the file name, %n the name without extension, %i the number, %w and %h the size in pixels and %% a percent sign</source>
        <translation>eine Beschriftung unter jedem Bild: none (Standard), name (sein Dateiname), stem (ohne Endung), number (in der Liste) oder ein Muster, in dem %f der Dateiname ist, %n der Name ohne Endung, %i die Nummer, %w und %h die Größe in Pixeln und %% ein Prozentzeichen</translation>
    </message>
    <message>
        <source>the caption&apos;s text size in pixels, 6 to 400 (default: 14)</source>
        <translation>die Schriftgröße der Beschriftung in Pixeln, 6 bis 400 (Standard: 14)</translation>
    </message>
    <message>
        <source>the caption&apos;s colour, #RRGGBB (default: #000000)</source>
        <translation>die Farbe der Beschriftung, #RRGGBB (Standard: #000000)</translation>
    </message>
    <message>
        <source>a border around each picture, 0 to 1000 pixels (default: 0)</source>
        <translation>ein Rahmen um jedes Bild, 0 bis 1000 Pixel (Standard: 0)</translation>
    </message>
    <message>
        <source>the border&apos;s colour, #RRGGBB (default: #404040)</source>
        <translation>die Farbe des Rahmens, #RRGGBB (Standard: #404040)</translation>
    </message>
    <message>
        <source>rounded corners of that radius, 0 to 1000 pixels; they show the background (default: 0)</source>
        <translation>abgerundete Ecken mit diesem Radius, 0 bis 1000 Pixel; dort zeigt sich der Hintergrund (Standard: 0)</translation>
    </message>
    <message>
        <source>a soft shadow below and right of each picture, offset and blurred by that many pixels, 0 to 200 (default: 0)</source>
        <translation>ein weicher Schatten unter und rechts von jedem Bild, um so viele Pixel versetzt und verwischt, 0 bis 200 (Standard: 0)</translation>
    </message>
    <message>
        <source>cut the result along its direction into pages (joined-1.png, ...) of at most PX pixels, each cut on a line of one colour where the page&apos;s last 15 % has one, 1 to 1000000; 0 is one file (default: 0)</source>
        <translation>das Ergebnis entlang seiner Richtung in Seiten (joined-1.png, ...) von höchstens PX Pixeln schneiden, jeder Schnitt auf einer einfarbigen Linie, wo die letzten 15 % der Seite eine haben, 1 bis 1000000; 0 ist eine Datei (Standard: 0)</translation>
    </message>
    <message>
        <source>join every N pictures into a result of its own, in order: joined-001.png, joined-002.png, ... (parts of one as joined-001-1.png, ...); the last takes the rest; 0 joins them all into one (default: 0)</source>
        <translation>je N Bilder zu einem eigenen Ergebnis zusammenfügen, der Reihe nach: joined-001.png, joined-002.png, ... (Teile eines davon als joined-001-1.png, ...); das letzte nimmt den Rest; 0 fügt alle zu einem zusammen (Standard: 0)</translation>
    </message>
    <message>
        <source>also place the result on the clipboard as a picture, when it is a single file of at most 100 megapixels; needs a display (DISPLAY or WAYLAND_DISPLAY). The picture stays on the clipboard for up to five seconds after the join, or until something else is copied; a clipboard manager keeps it beyond</source>
        <translation>das Ergebnis auch als Bild in die Zwischenablage legen, wenn es eine einzelne Datei von höchstens 100 Megapixeln ist; braucht eine Anzeige (DISPLAY oder WAYLAND_DISPLAY). Das Bild bleibt bis zu fünf Sekunden nach dem Zusammenfügen in der Zwischenablage, oder bis etwas anderes kopiert wird; eine Zwischenablageverwaltung behält es länger</translation>
    </message>
    <message>
        <source>stitch overlapping screenshots: what neighbours share, and bars that stay put, appear once; one strip, so --gap and --wrap do not apply</source>
        <translation>überlappende Bildschirmfotos zusammennähen: was Nachbarn gemeinsam haben, und feststehende Leisten erscheinen einmal; ein Streifen, daher gelten --gap und --wrap nicht</translation>
    </message>
    <message>
        <source>also join the paths listed in FILE, one a line, after those named; - reads standard input</source>
        <translation>auch die in FILE aufgeführten Pfade zusammenfügen, einer pro Zeile, nach den genannten; - liest die Standardeingabe</translation>
    </message>
    <message>
        <source>--files-from needs a file, or - for standard input</source>
        <translation>--files-from braucht eine Datei oder - für die Standardeingabe</translation>
    </message>
    <message>
        <source>the order of the pictures: none (as given, the default), name or natural (by file name, numbers by value: img2 before img10, then by folder) or mtime (oldest first)</source>
        <translation>die Reihenfolge der Bilder: none (wie angegeben, Standard), name oder natural (nach Dateiname, Zahlen nach Wert: img2 vor img10, dann nach Ordner) oder mtime (älteste zuerst)</translation>
    </message>
    <message>
        <source>--sort takes none, name, natural or mtime, not &apos;%1&apos;</source>
        <translation>--sort erwartet none, name, natural oder mtime, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no progress bar (shown on standard error when it is a terminal)</source>
        <translation>kein Fortschrittsbalken (sonst auf der Standardfehlerausgabe, wenn sie ein Terminal ist)</translation>
    </message>
    <message>
        <source>use N cores: convert N pictures at once, ahead of the one being placed, and encode the result on N threads; the result is the same for any N (default: one for each core, or CORVALITH_WORKERS)</source>
        <translation>N Kerne nutzen: N Bilder gleichzeitig umwandeln, vor dem gerade platzierten, und das Ergebnis mit N Threads kodieren; das Ergebnis ist für jedes N gleich (Standard: einer pro Kern, oder CORVALITH_WORKERS)</translation>
    </message>
    <message>
        <source>%1 works only with --join</source>
        <translation>%1 geht nur mit --join</translation>
    </message>
    <message>
        <source>--quality applies to a JPEG or WebP result: -o NAME.jpg or -o NAME.webp</source>
        <translation>--quality gilt für ein JPEG- oder WebP-Ergebnis: -o NAME.jpg oder -o NAME.webp</translation>
    </message>
    <message>
        <source>&apos;-&apos; names no picture; --files-from - reads paths from standard input</source>
        <translation>&apos;-&apos; benennt kein Bild; --files-from - liest Pfade aus der Standardeingabe</translation>
    </message>
    <message>
        <source>--join needs the files or folders to join</source>
        <translation>--join braucht die Dateien oder Ordner zum Zusammenfügen</translation>
    </message>
    <message>
        <source>nothing to do</source>
        <translation>nichts zu tun</translation>
    </message>
    <message>
        <source>--join, -h and -v stand first</source>
        <translation>--join, -h und -v stehen vorn</translation>
    </message>
    <message>
        <source>Usage: corvalith [FILE|FOLDER...]</source>
        <translation>Aufruf: corvalith [FILE|FOLDER...]</translation>
    </message>
    <message>
        <source>Without --join, opens the window with the files in its list, in the given</source>
        <translation>Ohne --join öffnet es das Fenster mit den Dateien in seiner Liste, in der</translation>
    </message>
    <message>
        <source>order; a folder adds the PNG files of its tree as &quot;Add All PNG File(s) In</source>
        <translation>angegebenen Reihenfolge; ein Ordner fügt die PNG-Dateien seines Baums hinzu,</translation>
    </message>
    <message>
        <source>Folder&quot; does.</source>
        <translation>wie es &quot;Alle PNGs im Ordner hinzufügen&quot; tut.</translation>
    </message>
    <message>
        <source>With --join, joins them without a window, as Start Joining does, into joined.png</source>
        <translation>Mit --join fügt es sie ohne Fenster zu joined.png zusammen, wie &quot;Zusammenfügen</translation>
    </message>
    <message>
        <source>and prints the path of every file written. Each input that failed is named on</source>
        <translation>starten&quot;, und gibt den Pfad jeder geschriebenen Datei aus. Jede fehlgeschlagene</translation>
    </message>
    <message>
        <source>standard error. Exit status: 0 all joined, 1 a result written but something</source>
        <translation>Eingabe steht auf der Standardfehlerausgabe. Rückgabewert: 0 alles gefügt, 1</translation>
    </message>
    <message>
        <source>failed, 2 usage error (nothing written), 3 no result written.</source>
        <translation>Ergebnis geschrieben, aber Fehler, 2 Aufruffehler (nichts geschrieben), 3 keins.</translation>
    </message>
    <message>
        <source>Options of --join:</source>
        <translation>Optionen von --join:</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>diese Hilfe zeigen</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>die Version zeigen</translation>
    </message>
    <message>
        <source>See corvalith(1) for more.</source>
        <translation>Mehr in corvalith(1).</translation>
    </message>
    <message>
        <source>Try &apos;corvalith --help&apos; for more information.</source>
        <translation>&apos;corvalith --help&apos; gibt weitere Informationen.</translation>
    </message>
    <message>
        <source>-o %1: a result can be %2, not .%3</source>
        <translation>-o %1: ein Ergebnis kann %2 sein, nicht .%3</translation>
    </message>
    <message>
        <source>with --stitch, the seam between PICTURE and the picture before it: its overlap in pixels of the pictures (when the one found is wrong or in doubt), or off to join the two as they are, their fixed bars once; may be given for several seams</source>
        <translation>mit --stitch die Naht zwischen PICTURE und dem Bild davor: ihre Überlappung in Pixeln der Bilder (wenn die gefundene falsch oder unsicher ist), oder off, um beide unverändert zusammenzufügen, ihre festen Leisten einmal; für mehrere Nähte mehrfach angebbar</translation>
    </message>
    <message>
        <source>--seam needs PICTURE=PIXELS or PICTURE=off, not %1</source>
        <translation>--seam braucht PICTURE=PIXELS oder PICTURE=off, nicht %1</translation>
    </message>
    <message>
        <source>replay a list saved by the window (FILE.corvalith): its pictures, then any named, with its options; the options given here override the list&apos;s</source>
        <translation>eine im Fenster gespeicherte Liste (FILE.corvalith) wiederholen: ihre Bilder, dann die genannten, mit ihren Optionen; hier angegebene Optionen haben Vorrang vor denen der Liste</translation>
    </message>
    <message>
        <source>add each new picture saved into FOLDER, once it is complete, in the order they arrive; Ctrl+C, or --idle, ends the watch and writes the result</source>
        <translation>jedes neue in FOLDER gespeicherte Bild hinzufügen, sobald es vollständig ist, in der Reihenfolge des Eintreffens; Strg+C oder --idle beendet das Beobachten und schreibt das Ergebnis</translation>
    </message>
    <message>
        <source>--watch needs a folder</source>
        <translation>--watch braucht einen Ordner</translation>
    </message>
    <message>
        <source>with --watch: end the watch after SECONDS without a new picture (default: only Ctrl+C ends it)</source>
        <translation>mit --watch: das Beobachten nach SECONDS Sekunden ohne neues Bild beenden (Standard: nur Strg+C beendet es)</translation>
    </message>
    <message>
        <source>with --watch: take the pictures already in the folder first, oldest first</source>
        <translation>mit --watch: zuerst die schon im Ordner liegenden Bilder nehmen, die ältesten zuerst</translation>
    </message>
    <message>
        <source>--idle and --watch-existing go with --watch FOLDER</source>
        <translation>--idle und --watch-existing gehen nur mit --watch FOLDER</translation>
    </message>
    <message>
        <source>--seam goes with --stitch (or a saved list that stitches)</source>
        <translation>--seam gehört zu --stitch (oder zu einer gespeicherten Liste, die zusammensetzt)</translation>
    </message>
</context>
<context>
    <name>ConsoleJoin</name>
    <message>
        <source>cannot read the list %1: %2</source>
        <translation>die Liste %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>on standard input</source>
        <translation>auf der Standardeingabe</translation>
    </message>
    <message>
        <source>--copy needs a display (DISPLAY or WAYLAND_DISPLAY) that can be reached: nothing was copied</source>
        <translation>--copy braucht eine erreichbare Anzeige (DISPLAY oder WAYLAND_DISPLAY): es wurde nichts kopiert</translation>
    </message>
    <message>
        <source>no result was written</source>
        <translation>es wurde kein Ergebnis geschrieben</translation>
    </message>
    <message>
        <source>the names of the results could not be written to standard output: %1</source>
        <translation>die Namen der Ergebnisse konnten nicht auf die Standardausgabe geschrieben werden: %1</translation>
    </message>
    <message>
        <source>--seam names %1, which does not follow another picture of the join</source>
        <translation>--seam nennt %1, das keinem anderen Bild des Zusammenfügens folgt</translation>
    </message>
    <message>
        <source>cannot watch %1: %2</source>
        <translation>%1 kann nicht beobachtet werden: %2</translation>
    </message>
    <message>
        <source>watching %1; Ctrl+C ends the watch and joins</source>
        <translation>beobachte %1; Strg+C beendet das Beobachten und fügt zusammen</translation>
    </message>
    <message>
        <source>%1 added</source>
        <translation>%1 hinzugefügt</translation>
    </message>
    <message>
        <source>nothing to join: no picture arrived in %1</source>
        <translation>nichts zusammenzufügen: kein Bild ist in %1 eingetroffen</translation>
    </message>
    <message>
        <source>nothing to join: the folders, lists or saved list named hold no pictures</source>
        <translation>nichts zusammenzufügen: die genannten Ordner, Listen oder gespeicherte Liste enthalten keine Bilder</translation>
    </message>
</context>
<context>
    <name>ConverterReader</name>
    <message>
        <source>no working folder can be made (%1)</source>
        <translation>es kann kein Arbeitsordner angelegt werden (%1)</translation>
    </message>
    <message>
        <source>the converter cannot be made ready (%1)</source>
        <translation>der Konverter kann nicht bereitgestellt werden (%1)</translation>
    </message>
    <message>
        <source>the converted picture cannot be read back</source>
        <translation>das umgewandelte Bild kann nicht zurückgelesen werden</translation>
    </message>
    <message>
        <source>the converter cannot be started (%1)</source>
        <translation>der Konverter kann nicht gestartet werden (%1)</translation>
    </message>
    <message>
        <source>the converter took longer than a minute</source>
        <translation>der Konverter brauchte länger als eine Minute</translation>
    </message>
    <message>
        <source>the converter failed</source>
        <translation>der Konverter ist gescheitert</translation>
    </message>
</context>
<context>
    <name>DesktopShell</name>
    <message>
        <source>xdg-open, which hands files to the desktop&apos;s programs, is not installed (package xdg-utils)</source>
        <translation>xdg-open, das Dateien an die Programme des Desktops übergibt, ist nicht installiert (Paket xdg-utils)</translation>
    </message>
    <message>
        <source>xdg-open cannot be started: %1</source>
        <translation>xdg-open kann nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>xdg-open ended with code %1</source>
        <translation>xdg-open endete mit Code %1</translation>
    </message>
</context>
<context>
    <name>DoneBox</name>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>

%1 of %2 pictures were joined; %3 left out.</source>
        <translation>

%1 von %2 Bildern wurden zusammengefügt; ausgelassen: %3.</translation>
    </message>
    <message>
        <source>1 was</source>
        <translation>1</translation>
    </message>
    <message>
        <source>%1 were</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Written:
</source>
        <translation>Geschrieben:
</translation>
    </message>
    <message>
        <source>Written in %1:
</source>
        <translation>Geschrieben in %1:
</translation>
    </message>
    <message>
        <source>%1 to %2 (%3 files)</source>
        <translation>%1 bis %2 (%3 Dateien)</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be shown: %2</source>
        <translation>Der Ordner von %1 kann nicht gezeigt werden: %2</translation>
    </message>
</context>
<context>
    <name>FileSystem</name>
    <message>
        <source>its name is not valid UTF-8 text</source>
        <translation>sein Name ist kein gültiger UTF-8-Text</translation>
    </message>
    <message>
        <source>another file here reads the same, its name not valid UTF-8 text</source>
        <translation>eine andere Datei hier liest sich gleich, ihr Name ist kein gültiger UTF-8-Text</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move bar to right and out of window to reveal full names.</source>
        <translation>Dateien hierher ziehen und ablegen. Doppelklick auf einen Eintrag entfernt ihn. Den Balken nach rechts aus dem Fenster ziehen, um ganze Namen zu sehen.</translation>
    </message>
    <message>
        <source>PNG File(s)</source>
        <translation>PNG-Datei(en)</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Add PNG File(s)</source>
        <translation>PNG-Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>Add All PNG File(s) In Folder</source>
        <translation>Alle PNGs im Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Beispieldateien laden</translation>
    </message>
    <message>
        <source>Picture Formation</source>
        <translation>Anordnung der Bilder</translation>
    </message>
    <message>
        <source>Left and right (horizontal)</source>
        <translation>Links und rechts (horizontal)</translation>
    </message>
    <message>
        <source>Up and down (vertical)</source>
        <translation>Auf und ab (vertikal)</translation>
    </message>
    <message>
        <source>Layout…</source>
        <translation>Layout…</translation>
    </message>
    <message>
        <source>Layout options</source>
        <translation>Layout-Optionen</translation>
    </message>
    <message>
        <source>Alignment, gaps, margin, background, common size and wrapping, with a preview</source>
        <translation>Ausrichtung, Abstände, Rand, Hintergrund, gemeinsame Größe und Umbruch, mit Vorschau</translation>
    </message>
    <message>
        <source>Join Images As..</source>
        <translation>Bilder zusammenfügen als..</translation>
    </message>
    <message>
        <source>Full-sized</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Reduced-size:</source>
        <translation>Verkleinert:</translation>
    </message>
    <message>
        <source>Reduced size in per cent</source>
        <translation>Verkleinerte Größe in Prozent</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>Ergebnisse in diesem Ordner speichern</translation>
    </message>
    <message>
        <source>Choose the folder for the results</source>
        <translation>Den Ordner für die Ergebnisse wählen</translation>
    </message>
    <message>
        <source>Start Joining</source>
        <translation>Zusammenfügen starten</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Fortschrittsbalken</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Keine Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Soll das Programm den Ordner öffnen, in dem diese Beispieldateien liegen (damit Sie sie ansehen können, bevor Sie mit ihnen arbeiten)?</translation>
    </message>
    <message>
        <source>If the software does not produce results, make sure that the Qt 6 libraries it needs are installed (its Debian package brings them in) and that the output folder can be written. The package, the manual (man corvalith) and the README are at: </source>
        <translation>Wenn das Programm keine Ergebnisse liefert, prüfen Sie, ob die nötigen Qt-6-Bibliotheken installiert sind (sein Debian-Paket bringt sie mit) und ob in den Ausgabeordner geschrieben werden kann. Das Paket, das Handbuch (man corvalith) und die README finden Sie unter: </translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Questions? Please contact Team Tarvelkin at https://tarvelkin.org/contact</source>
        <translation><byte value="xd"/><byte value="xd"/>Fragen? Bitte wenden Sie sich an Team Tarvelkin unter https://tarvelkin.org/contact</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte einen Ordner wählen:</translation>
    </message>
</context>
<context>
    <name>FormFolderWatch</name>
    <message>
        <source>&amp;Watch Folder…</source>
        <translation>Ordner &amp;beobachten…</translation>
    </message>
    <message>
        <source>Corvalith — watching %1</source>
        <translation>Corvalith — beobachtet %1</translation>
    </message>
    <message>
        <source>Please select the folder to watch:</source>
        <translation>Bitte den zu beobachtenden Ordner wählen:</translation>
    </message>
    <message>
        <source>%1 cannot be watched: %2</source>
        <translation>%1 kann nicht beobachtet werden: %2</translation>
    </message>
    <message>
        <source>Stop &amp;Watching</source>
        <translation>&amp;Beobachten beenden</translation>
    </message>
</context>
<context>
    <name>FormListCommands</name>
    <message>
        <source>The list stays as it is while the join runs. Please try again when it is done.</source>
        <translation>Die Liste bleibt, wie sie ist, solange das Zusammenfügen läuft. Bitte versuchen Sie es danach erneut.</translation>
    </message>
    <message>
        <source>The result can be copied once the join is done.</source>
        <translation>Das Ergebnis kann kopiert werden, sobald das Zusammenfügen fertig ist.</translation>
    </message>
</context>
<context>
    <name>FormProjects</name>
    <message>
        <source>&amp;Save List…</source>
        <translation>Liste &amp;speichern…</translation>
    </message>
    <message>
        <source>Open &amp;List…</source>
        <translation>&amp;Liste öffnen…</translation>
    </message>
    <message>
        <source>Open Recen&amp;t</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Liste speichern</translation>
    </message>
    <message>
        <source>The list could not be saved as %1: %2</source>
        <translation>Die Liste konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Liste öffnen</translation>
    </message>
</context>
<context>
    <name>JoinFailure</name>
    <message>
        <source>Batch %1: </source>
        <translation>Gruppe %1: </translation>
    </message>
    <message>
        <source>batch %1: </source>
        <translation>Gruppe %1: </translation>
    </message>
    <message>
        <source>the converter could not be made ready: </source>
        <translation>der Konverter konnte nicht bereitgestellt werden: </translation>
    </message>
    <message>
        <source>the earlier result could not be removed: </source>
        <translation>das frühere Ergebnis konnte nicht entfernt werden: </translation>
    </message>
    <message>
        <source>no output folder can be made there: </source>
        <translation>dort kann kein Ausgabeordner angelegt werden: </translation>
    </message>
    <message>
        <source>the result could not be written: </source>
        <translation>das Ergebnis konnte nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>a working file could not be removed: </source>
        <translation>eine Arbeitsdatei konnte nicht entfernt werden: </translation>
    </message>
</context>
<context>
    <name>JoinRun</name>
    <message>
        <source>the converter took longer than %1 minutes</source>
        <translation>der Konverter brauchte länger als %1 Minuten</translation>
    </message>
    <message>
        <source>the converter failed (result %1)</source>
        <translation>der Konverter ist gescheitert (Ergebnis %1)</translation>
    </message>
    <message>
        <source>cannot be written in</source>
        <translation>kann nicht beschrieben werden</translation>
    </message>
    <message>
        <source>the output folder %1 is read-only</source>
        <translation>der Ausgabeordner %1 ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written in: %2</source>
        <translation>in den Ausgabeordner %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot be placed</source>
        <translation>kann nicht platziert werden</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot be converted</source>
        <translation>kann nicht umgewandelt werden</translation>
    </message>
    <message>
        <source>cannot be read as a picture</source>
        <translation>kann nicht als Bild gelesen werden</translation>
    </message>
    <message>
        <source>the converter could not write %1: %2</source>
        <translation>der Konverter konnte %1 nicht schreiben: %2</translation>
    </message>
    <message>
        <source>%1 keeps no transparency: the transparent background of %2 was filled with the background colour %3.</source>
        <translation>%1 kennt keine Transparenz: der transparente Hintergrund von %2 wurde mit der Hintergrundfarbe %3 gefüllt.</translation>
    </message>
    <message>
        <source>The result is longer than its format takes (%1 px a side): it is cut into pages.</source>
        <translation>Das Ergebnis ist länger, als sein Format erlaubt (%1 px je Seite): es wird in Seiten geschnitten.</translation>
    </message>
    <message>
        <source>the result is %1 px across, more than %2 takes (%3 px): choose another format, a smaller size or wrapping</source>
        <translation>das Ergebnis ist %1 px breit, mehr als %2 erlaubt (%3 px): wählen Sie ein anderes Format, eine kleinere Größe oder einen Umbruch</translation>
    </message>
    <message>
        <source>%1 pages are more than can be numbered</source>
        <translation>%1 Seiten sind mehr, als nummeriert werden können</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist; typed with a final %2 it is made</source>
        <translation>der Ausgabeordner %1 existiert nicht; mit einem abschließenden %2 eingegeben, wird er angelegt</translation>
    </message>
    <message>
        <source>the result&apos;s name %1 is too long: at most %2 bytes</source>
        <translation>der Name des Ergebnisses %1 ist zu lang: höchstens %2 Bytes</translation>
    </message>
</context>
<context>
    <name>JoinSeam</name>
    <message>
        <source>seam switched off; joined as they are</source>
        <translation>Naht ausgeschaltet; unverändert zusammengefügt</translation>
    </message>
    <message>
        <source>no overlap found; joined as they are</source>
        <translation>keine Überlappung gefunden; unverändert zusammengefügt</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source> fit equally; took </source>
        <translation> passen gleich gut; genommen: </translation>
    </message>
    <message>
        <source>, the run&apos;s usual step</source>
        <translation>, der übliche Schritt der Folge</translation>
    </message>
    <message>
        <source>, the one with the most in common</source>
        <translation>, die mit den meisten Gemeinsamkeiten</translation>
    </message>
    <message>
        <source>overlap of %1 rests on too little content to be sure</source>
        <translation>die Überlappung von %1 beruht auf zu wenig Inhalt, um sicher zu sein</translation>
    </message>
    <message>
        <source>overlap of %1 taken, but %2 of its rows differ</source>
        <translation>Überlappung von %1 genommen, aber %2 ihrer Zeilen weichen ab</translation>
    </message>
    <message>
        <source>overlap of %1 found with low confidence</source>
        <translation>Überlappung von %1 gefunden, aber unsicher</translation>
    </message>
    <message>
        <source>the same shot twice; </source>
        <translation>zweimal dieselbe Aufnahme; </translation>
    </message>
    <message>
        <source> left out</source>
        <translation> ausgelassen</translation>
    </message>
</context>
<context>
    <name>LayoutDialog</name>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>&amp;Layout</source>
        <translation>&amp;Layout</translation>
    </message>
    <message>
        <source>&amp;Output</source>
        <translation>&amp;Ausgabe</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Gap between pictures</source>
        <translation>Abstand zwischen Bildern</translation>
    </message>
    <message>
        <source>Margin around the result</source>
        <translation>Rand um das Ergebnis</translation>
    </message>
    <message>
        <source>0 (one strip)</source>
        <translation>0 (ein Streifen)</translation>
    </message>
    <message>
        <source> pictures per column</source>
        <translation> Bilder pro Spalte</translation>
    </message>
    <message>
        <source> pictures per row</source>
        <translation> Bilder pro Zeile</translation>
    </message>
    <message>
        <source>Wrap after</source>
        <translation>Umbruch nach</translation>
    </message>
    <message>
        <source>&amp;Alignment:</source>
        <translation>&amp;Ausrichtung:</translation>
    </message>
    <message>
        <source>&amp;Gap between pictures:</source>
        <translation>Abstand &amp;zwischen Bildern:</translation>
    </message>
    <message>
        <source>&amp;Margin around the result:</source>
        <translation>&amp;Rand um das Ergebnis:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>Common %1:</source>
        <translation>Gemeinsame %1:</translation>
    </message>
    <message>
        <source>&amp;Wrap after:</source>
        <translation>&amp;Umbruch nach:</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Wählen…</translation>
    </message>
    <message>
        <source>Choose the background colour</source>
        <translation>Die Hintergrundfarbe wählen</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation>Transparenter Hintergrund</translation>
    </message>
    <message>
        <source>None (each at its own size)</source>
        <translation>Keine (jedes in eigener Größe)</translation>
    </message>
    <message>
        <source>The smallest</source>
        <translation>Die kleinste</translation>
    </message>
    <message>
        <source>The largest</source>
        <translation>Die größte</translation>
    </message>
    <message>
        <source>Pixels:</source>
        <translation>Pixel:</translation>
    </message>
    <message>
        <source>Common %1</source>
        <translation>Gemeinsame %1</translation>
    </message>
    <message>
        <source>Common %1 in pixels</source>
        <translation>Gemeinsame %1 in Pixeln</translation>
    </message>
    <message>
        <source>Restore &amp;Defaults</source>
        <translation>&amp;Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Cut into &amp;pages of at most</source>
        <translation>In &amp;Seiten schneiden, höchstens</translation>
    </message>
    <message>
        <source>Cut into pages</source>
        <translation>In Seiten schneiden</translation>
    </message>
    <message>
        <source>Longest page in pixels</source>
        <translation>Längste Seite in Pixeln</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>JPEG: 1 (smallest file) to 100 (best picture), by default 90.
WebP: Lossless keeps every pixel; 1 to 100 makes a smaller, lossy file.</source>
        <translation>JPEG: 1 (kleinste Datei) bis 100 (bestes Bild), standardmäßig 90.
WebP: Verlustfrei behält jedes Pixel; 1 bis 100 ergibt eine kleinere, verlustbehaftete Datei.</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Qualität:</translation>
    </message>
    <message>
        <source>Keep the pictures&apos; wide gamut</source>
        <translation>Großen Farbumfang der Bilder behalten</translation>
    </message>
    <message>
        <source>Always sRGB</source>
        <translation>Immer sRGB</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Farbraum</translation>
    </message>
    <message>
        <source>When every picture is in the same wide-gamut colour space (Display P3, Adobe RGB, ...), the result keeps it and carries its profile.
Pictures in sRGB, without any colour description or in different spaces give an sRGB result either way.</source>
        <translation>Liegen alle Bilder im selben Farbraum mit großem Farbumfang (Display P3, Adobe RGB, ...), bleibt das Ergebnis darin und trägt dessen Profil.
Bilder in sRGB, ohne jede Farbangabe oder in verschiedenen Farbräumen ergeben in jedem Fall ein sRGB-Ergebnis.</translation>
    </message>
    <message>
        <source>Colo&amp;urs:</source>
        <translation>Farbrau&amp;m:</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Verlustfrei</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>&amp;Stitch overlapping screenshots</source>
        <translation>Überlappende Bildschirmfotos &amp;nähen</translation>
    </message>
    <message>
        <source>Stitch overlapping screenshots</source>
        <translation>Überlappende Bildschirmfotos nähen</translation>
    </message>
    <message>
        <source>What neighbours share, and bars that stay put, appear once. Click a seam in the preview to look at it at full size and set its overlap; Ctrl+click joins that pair as it is.</source>
        <translation>Was Nachbarn gemeinsam haben, und feststehende Leisten erscheinen einmal. Ein Klick auf eine Naht in der Vorschau zeigt sie in voller Größe und lässt ihre Überlappung setzen; Strg+Klick fügt dieses Paar unverändert zusammen.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>File name without extension</source>
        <translation>Dateiname ohne Endung</translation>
    </message>
    <message>
        <source>Number in the list</source>
        <translation>Nummer in der Liste</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Muster:</translation>
    </message>
    <message>
        <source>Caption under each picture</source>
        <translation>Beschriftung unter jedem Bild</translation>
    </message>
    <message>
        <source>Caption pattern</source>
        <translation>Beschriftungsmuster</translation>
    </message>
    <message>
        <source>%f file name, %n without extension, %i number in the list, %w and %h size in pixels, %% a percent sign</source>
        <translation>%f Dateiname, %n ohne Endung, %i Nummer in der Liste, %w und %h Größe in Pixeln, %% ein Prozentzeichen</translation>
    </message>
    <message>
        <source>Caption size in pixels</source>
        <translation>Schriftgröße der Beschriftung in Pixeln</translation>
    </message>
    <message>
        <source>Colour…</source>
        <translation>Farbe…</translation>
    </message>
    <message>
        <source>Choose the caption colour</source>
        <translation>Die Farbe der Beschriftung wählen</translation>
    </message>
    <message>
        <source>Border width</source>
        <translation>Rahmenbreite</translation>
    </message>
    <message>
        <source>Choose the border colour</source>
        <translation>Die Rahmenfarbe wählen</translation>
    </message>
    <message>
        <source>Corner radius</source>
        <translation>Eckenradius</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>&amp;Caption under each picture:</source>
        <translation>&amp;Beschriftung unter jedem Bild:</translation>
    </message>
    <message>
        <source>Caption &amp;size:</source>
        <translation>Schrift&amp;größe:</translation>
    </message>
    <message>
        <source>&amp;Border:</source>
        <translation>Ra&amp;hmen:</translation>
    </message>
    <message>
        <source>&amp;Rounded corners:</source>
        <translation>Abgerundete &amp;Ecken:</translation>
    </message>
    <message>
        <source>S&amp;hadow:</source>
        <translation>Scha&amp;tten:</translation>
    </message>
    <message>
        <source>&amp;Captions and frames</source>
        <translation>&amp;Beschriftungen und Rahmen</translation>
    </message>
    <message>
        <source>Caption colour</source>
        <translation>Farbe der Beschriftung</translation>
    </message>
    <message>
        <source>Border colour</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Keine Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>The result would be too large to make.</source>
        <translation>Das Ergebnis wäre zu groß.</translation>
    </message>
    <message>
        <source>Result: %1 × %2 pixels</source>
        <translation>Ergebnis: %1 × %2 Pixel</translation>
    </message>
    <message>
        <source>, 1 file (joined.%1)</source>
        <translation>, 1 Datei (joined.%1)</translation>
    </message>
    <message>
        <source>Result: %1 files (%2 to %3), the largest %4 × %5 pixels</source>
        <translation>Ergebnis: %1 Dateien (%2 bis %3), die größte %4 × %5 Pixel</translation>
    </message>
    <message>
        <source>Result: 1 file (%1), %2 × %3 pixels, wider than the limit</source>
        <translation>Ergebnis: 1 Datei (%1), %2 × %3 Pixel, breiter als die Grenze</translation>
    </message>
    <message>
        <source>Reading picture sizes: %1 of %2…</source>
        <translation>Bildgrößen werden gelesen: %1 von %2…</translation>
    </message>
    <message>
        <source>  (%1 of the files cannot be read as pictures and are left out)</source>
        <translation>  (%1 der Dateien können nicht als Bilder gelesen werden und werden ausgelassen)</translation>
    </message>
    <message>
        <source>, cut into about %1 pages of at most %2 px (joined-1.%4 to joined-%3.%4)</source>
        <translation>, geschnitten in etwa %1 Seiten von höchstens %2 px (joined-1.%4 bis joined-%3.%4)</translation>
    </message>
    <message>
        <source>&amp;Join every</source>
        <translation>&amp;Je</translation>
    </message>
    <message>
        <source>Join in batches</source>
        <translation>In Gruppen zusammenfügen</translation>
    </message>
    <message>
        <source> pictures into a result of its own</source>
        <translation> Bilder zu einem eigenen Ergebnis</translation>
    </message>
    <message>
        <source>Pictures in each batch</source>
        <translation>Bilder in jeder Gruppe</translation>
    </message>
    <message>
        <source>Batches:</source>
        <translation>Gruppen:</translation>
    </message>
    <message>
        <source>1 result (%1): %2 × %3 pixels</source>
        <translation>1 Ergebnis (%1): %2 × %3 Pixel</translation>
    </message>
    <message>
        <source>%1 results (%2 to %3); the first, shown: %4 × %5 pixels</source>
        <translation>%1 Ergebnisse (%2 bis %3); das erste, gezeigt: %4 × %5 Pixel</translation>
    </message>
    <message>
        <source>, in %1 part files (joined-001-1.%2, ...)</source>
        <translation>, in %1 Teildateien (joined-001-1.%2, ...)</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
</context>
<context>
    <name>LayoutPreview</name>
    <message>
        <source>Preview of the joined picture</source>
        <translation>Vorschau des zusammengefügten Bildes</translation>
    </message>
    <message>
        <source>off: joined as they are</source>
        <translation>aus: unverändert zusammengefügt</translation>
    </message>
    <message>
        <source>comparing…</source>
        <translation>wird verglichen…</translation>
    </message>
    <message>
        <source>no overlap found</source>
        <translation>keine Überlappung gefunden</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>the same shot; left out</source>
        <translation>dieselbe Aufnahme; ausgelassen</translation>
    </message>
    <message>
        <source>%1 px, in doubt</source>
        <translation>%1 px, unsicher</translation>
    </message>
    <message>
        <source>%1 px, set</source>
        <translation>%1 px, festgelegt</translation>
    </message>
</context>
<context>
    <name>ListContextMenu</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>Nach &amp;Name sortieren</translation>
    </message>
    <message>
        <source>Sort by &amp;Date Modified</source>
        <translation>Nach Än&amp;derungsdatum sortieren</translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation>Reihenfolge &amp;umkehren</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>R&amp;edo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>&amp;Copy Last Result</source>
        <translation>Letztes Ergebnis &amp;kopieren</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Nach Name sortieren</translation>
    </message>
    <message>
        <source>Sort by Date Modified</source>
        <translation>Nach Änderungsdatum sortieren</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>Reihenfolge umkehren</translation>
    </message>
</context>
<context>
    <name>ListHistory</name>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Liste öffnen</translation>
    </message>
</context>
<context>
    <name>NumberedSteps</name>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Please email screenshot of this message to </source>
        <translation><byte value="xd"/><byte value="xd"/>Bitte senden Sie ein Bildschirmfoto dieser Meldung an </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Kein Speicher mehr frei</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Programmfehler</translation>
    </message>
</context>
<context>
    <name>PictureInfoReader</name>
    <message>
        <source>This is not a file.</source>
        <translation>Dies ist keine Datei.</translation>
    </message>
    <message>
        <source>No preview: the picture is too large.</source>
        <translation>Keine Vorschau: das Bild ist zu groß.</translation>
    </message>
    <message>
        <source>The picture cannot be read: %1.</source>
        <translation>Das Bild kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The file is missing: it cannot be found.</source>
        <translation>Die Datei fehlt: Sie ist nicht zu finden.</translation>
    </message>
</context>
<context>
    <name>PlatformError</name>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Ungültiger Prozeduraufruf oder ungültiges Argument</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Index außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division durch null</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>File already open</source>
        <translation>Datei bereits geöffnet</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Zugriff auf Pfad/Datei</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <source>Resource not found</source>
        <translation>Ressource nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation>Ungültiges Bild</translation>
    </message>
    <message>
        <source>Index out of bounds</source>
        <translation>Index außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Application-defined or object-defined error</source>
        <translation>Anwendungs- oder objektdefinierter Fehler</translation>
    </message>
    <message>
        <source>Bad file name or number</source>
        <translation>Dateiname oder -nummer falsch</translation>
    </message>
</context>
<context>
    <name>ProjectDocument</name>
    <message>
        <source>Corvalith lists (%1)|%2|</source>
        <translation>Corvalith-Listen (%1)|%2|</translation>
    </message>
    <message>
        <source>it is damaged: %1 at byte %2</source>
        <translation>sie ist beschädigt: %1 bei Byte %2</translation>
    </message>
    <message>
        <source>it is not a Corvalith list</source>
        <translation>sie ist keine Corvalith-Liste</translation>
    </message>
    <message>
        <source>it is damaged: its version is missing or not a whole number</source>
        <translation>sie ist beschädigt: ihre Version fehlt oder ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>it is damaged: its pictures are not a list of file names</source>
        <translation>sie ist beschädigt: ihre Bilder sind keine Liste von Dateinamen</translation>
    </message>
    <message>
        <source>%1 was saved by a newer Corvalith (list version %2; this one reads version %3). These parts were not understood and were left at their defaults: %4.</source>
        <translation>%1 wurde von einem neueren Corvalith gespeichert (Listenversion %2; dieses liest Version %3). Diese Teile wurden nicht verstanden und blieben auf ihren Standardwerten: %4.</translation>
    </message>
    <message>
        <source>%1: these parts were not understood and were left at their defaults: %2.</source>
        <translation>%1: diese Teile wurden nicht verstanden und blieben auf ihren Standardwerten: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>it is too large to be a list</source>
        <translation>sie ist zu groß für eine Liste</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2.</source>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
</context>
<context>
    <name>ResultClipboard</name>
    <message>
        <source>There is no result to copy: join pictures first.</source>
        <translation>Es gibt kein Ergebnis zum Kopieren: Fügen Sie zuerst Bilder zusammen.</translation>
    </message>
    <message>
        <source>The last join wrote %1 files; only a single result can be copied. Nothing was copied.</source>
        <translation>Das letzte Zusammenfügen schrieb %1 Dateien; nur ein einzelnes Ergebnis kann kopiert werden. Es wurde nichts kopiert.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2. Nothing was copied.</source>
        <translation>%1 kann nicht gelesen werden: %2. Es wurde nichts kopiert.</translation>
    </message>
    <message>
        <source>%1 is %2 × %3 pixels, more than a clipboard should carry (%4 megapixels). Nothing was copied.</source>
        <translation>%1 hat %2 × %3 Pixel, mehr als eine Zwischenablage tragen sollte (%4 Megapixel). Es wurde nichts kopiert.</translation>
    </message>
    <message>
        <source>%1 cannot be read any more. Nothing was copied.</source>
        <translation>%1 kann nicht mehr gelesen werden. Es wurde nichts kopiert.</translation>
    </message>
    <message>
        <source>There is no display, so no clipboard. Nothing was copied.</source>
        <translation>Es gibt keine Anzeige und daher keine Zwischenablage. Es wurde nichts kopiert.</translation>
    </message>
    <message>
        <source>%1 (%2 × %3 pixels) is on the clipboard.</source>
        <translation>%1 (%2 × %3 Pixel) ist in der Zwischenablage.</translation>
    </message>
</context>
<context>
    <name>RowTooltips</name>
    <message>
        <source>Reading...</source>
        <translation>Wird gelesen...</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 Pixel</translation>
    </message>
    <message>
        <source> (%1 bytes)</source>
        <translation> (%1 Bytes)</translation>
    </message>
    <message>
        <source>Modified %1</source>
        <translation>Geändert %1</translation>
    </message>
</context>
<context>
    <name>SeamViewer</name>
    <message>
        <source>Seam: %1 and %2</source>
        <translation>Naht: %1 und %2</translation>
    </message>
    <message>
        <source>Shifts that fit</source>
        <translation>Passende Verschiebungen</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>keine gefunden</translation>
    </message>
    <message>
        <source>typed</source>
        <translation>eingegeben</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Overlap in pixels</source>
        <translation>Überlappung in Pixeln</translation>
    </message>
    <message>
        <source>&amp;Blend the two pictures</source>
        <translation>Beide Bilder &amp;überblenden</translation>
    </message>
    <message>
        <source>&amp;Join as they are</source>
        <translation>&amp;Unverändert zusammenfügen</translation>
    </message>
    <message>
        <source>&amp;Shifts that fit:</source>
        <translation>&amp;Passende Verschiebungen:</translation>
    </message>
    <message>
        <source>&amp;Overlap:</source>
        <translation>Ü&amp;berlappung:</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Hide this at next startup</source>
        <translation>Beim nächsten Start nicht zeigen</translation>
    </message>
</context>
</TS>
