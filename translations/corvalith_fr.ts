<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AddImages</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Ajouter des fichiers - Maintenez Ctrl pour en choisir plusieurs</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Veuillez choisir un dossier :</translation>
    </message>
    <message>
        <source>PNG (*.png)|*.png|All supported pictures (%1)|%2|</source>
        <translation>PNG (*.png)|*.png|Toutes les images lisibles (%1)|%2|</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 takes a whole number from %2 to %3, not &apos;%4&apos;</source>
        <translation>%1 attend un nombre entier de %2 à %3, pas &apos;%4&apos;</translation>
    </message>
    <message>
        <source>--common-size takes none, smallest, largest or pixels from 1 to %1, not &apos;%2&apos;</source>
        <translation>--common-size attend none, smallest, largest ou des pixels de 1 à %1, pas &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--output needs a folder or a file name</source>
        <translation>--output demande un dossier ou un nom de fichier</translation>
    </message>
    <message>
        <source>lossy quality from 1 to 100 of a JPEG or WebP result (default: JPEG 90, WebP lossless)</source>
        <translation>qualité avec perte de 1 à 100 d&apos;un résultat JPEG ou WebP (par défaut : JPEG 90, WebP sans perte)</translation>
    </message>
    <message>
        <source>keep or srgb: with keep (the default), pictures that all share one wide-gamut colour space (Display P3, Adobe RGB, ...) give a result in that space, its profile embedded; with srgb, every result is sRGB</source>
        <translation>keep ou srgb : avec keep (par défaut), des images qui partagent toutes un même espace colorimétrique à gamut étendu (Display P3, Adobe RGB, ...) donnent un résultat dans cet espace, son profil incorporé ; avec srgb, chaque résultat est en sRGB</translation>
    </message>
    <message>
        <source>--colour takes keep or srgb, not &apos;%1&apos;</source>
        <translation>--colour attend keep ou srgb, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the folder where joined.png (or the part files joined-1.png, ...) go, made when missing (default: the current folder); or, ending in .png, .jpg, .jpeg or .webp in any letter case, the result file itself, in that format (parts NAME-1.ext, NAME-2.ext, ...)</source>
        <translation>le dossier où vont joined.png (ou les fichiers de parties joined-1.png, ...), créé s&apos;il manque (par défaut : le dossier courant) ; ou, se terminant par .png, .jpg, .jpeg ou .webp en majuscules ou minuscules, le fichier résultat lui-même, dans ce format (parties NAME-1.ext, NAME-2.ext, ...)</translation>
    </message>
    <message>
        <source>top to bottom</source>
        <translation>de haut en bas</translation>
    </message>
    <message>
        <source>left to right (the default)</source>
        <translation>de gauche à droite (par défaut)</translation>
    </message>
    <message>
        <source>every picture reduced to PERCENT per cent of its size, 1 to 100 (default: full size)</source>
        <translation>chaque image réduite à PERCENT pour cent de sa taille, de 1 à 100 (par défaut : taille réelle)</translation>
    </message>
    <message>
        <source>--reduce takes a whole per cent from 1 to 100, not &apos;%1&apos;</source>
        <translation>--reduce attend un pourcentage entier de 1 à 100, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>start, center or end: where each picture sits across the direction (top, middle, bottom left to right; left, centre, right top to bottom; default: start)</source>
        <translation>start, center ou end : où se place chaque image en travers de la direction (haut, milieu, bas de gauche à droite ; gauche, centre, droite de haut en bas ; par défaut : start)</translation>
    </message>
    <message>
        <source>--align takes start, center or end, not &apos;%1&apos;</source>
        <translation>--align attend start, center ou end, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>pixels between neighbouring pictures, and between rows or columns, 0 to 10000 (default: 0)</source>
        <translation>pixels entre images voisines, et entre lignes ou colonnes, de 0 à 10000 (par défaut : 0)</translation>
    </message>
    <message>
        <source>pixels around the whole result, 0 to 10000 (default: 0)</source>
        <translation>pixels autour du résultat entier, de 0 à 10000 (par défaut : 0)</translation>
    </message>
    <message>
        <source>#RRGGBB, or transparent for an RGBA result (default: #F0F0F0)</source>
        <translation>#RRGGBB, ou transparent pour un résultat RGBA (par défaut : #F0F0F0)</translation>
    </message>
    <message>
        <source>--background takes #RRGGBB or transparent, not &apos;%1&apos;</source>
        <translation>--background attend #RRGGBB ou transparent, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>none, smallest, largest or a number of pixels: every picture scaled to that side across the direction, keeping its shape (default: none)</source>
        <translation>none, smallest, largest ou un nombre de pixels : chaque image mise à ce côté en travers de la direction, en gardant sa forme (par défaut : none)</translation>
    </message>
    <message>
        <source>N pictures per row (left to right) or per column (top to bottom); 0 is one strip (default: 0)</source>
        <translation>N images par ligne (de gauche à droite) ou par colonne (de haut en bas) ; 0 fait une seule bande (par défaut : 0)</translation>
    </message>
    <message>
        <source>%1 takes #RRGGBB, not &apos;%2&apos;</source>
        <translation>%1 attend #RRGGBB, pas &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--caption needs none, name, stem, number or a pattern</source>
        <translation>--caption demande none, name, stem, number ou un modèle</translation>
    </message>
    <message>
        <source>a caption under each picture: none (the default), name (its file name), stem (without the extension), number (in the list), or a pattern where %f is the file name, %n the name without extension, %i the number, %w and %h the size in pixels and %% a percent sign</source>
        <translation>une légende sous chaque image : none (par défaut), name (son nom de fichier), stem (sans l&apos;extension), number (dans la liste), ou un modèle où %f est le nom de fichier, %n le nom sans extension, %i le numéro, %w et %h la taille en pixels et %% un signe pour cent</translation>
    </message>
    <message>
        <source>the caption&apos;s text size in pixels, 6 to 400 (default: 14)</source>
        <translation>la taille du texte de la légende en pixels, de 6 à 400 (par défaut : 14)</translation>
    </message>
    <message>
        <source>the caption&apos;s colour, #RRGGBB (default: #000000)</source>
        <translation>la couleur de la légende, #RRGGBB (par défaut : #000000)</translation>
    </message>
    <message>
        <source>a border around each picture, 0 to 1000 pixels (default: 0)</source>
        <translation>une bordure autour de chaque image, de 0 à 1000 pixels (par défaut : 0)</translation>
    </message>
    <message>
        <source>the border&apos;s colour, #RRGGBB (default: #404040)</source>
        <translation>la couleur de la bordure, #RRGGBB (par défaut : #404040)</translation>
    </message>
    <message>
        <source>rounded corners of that radius, 0 to 1000 pixels; they show the background (default: 0)</source>
        <translation>coins arrondis de ce rayon, de 0 à 1000 pixels ; ils laissent voir le fond (par défaut : 0)</translation>
    </message>
    <message>
        <source>a soft shadow below and right of each picture, offset and blurred by that many pixels, 0 to 200 (default: 0)</source>
        <translation>une ombre douce sous chaque image et à sa droite, décalée et floutée d&apos;autant de pixels, de 0 à 200 (par défaut : 0)</translation>
    </message>
    <message>
        <source>cut the result along its direction into pages (joined-1.png, ...) of at most PX pixels, each cut on a line of one colour where the page&apos;s last 15 % has one, 1 to 1000000; 0 is one file (default: 0)</source>
        <translation>couper le résultat dans sa direction en pages (joined-1.png, ...) d&apos;au plus PX pixels, chaque coupe sur une ligne d&apos;une seule couleur là où les derniers 15 % de la page en ont une, de 1 à 1000000 ; 0 fait un seul fichier (par défaut : 0)</translation>
    </message>
    <message>
        <source>join every N pictures into a result of its own, in order: joined-001.png, joined-002.png, ... (parts of one as joined-001-1.png, ...); the last takes the rest; 0 joins them all into one (default: 0)</source>
        <translation>assembler chaque groupe de N images en un résultat à part, dans l&apos;ordre : joined-001.png, joined-002.png, ... (ses parties en joined-001-1.png, ...) ; le dernier prend le reste ; 0 les assemble toutes en un seul (par défaut : 0)</translation>
    </message>
    <message>
        <source>also place the result on the clipboard as a picture, when it is a single file of at most 100 megapixels; needs a display (DISPLAY or WAYLAND_DISPLAY). The picture stays on the clipboard for up to five seconds after the join, or until something else is copied; a clipboard manager keeps it beyond</source>
        <translation>placer aussi le résultat dans le presse-papiers comme image, s&apos;il s&apos;agit d&apos;un seul fichier d&apos;au plus 100 mégapixels ; demande un affichage (DISPLAY ou WAYLAND_DISPLAY). L&apos;image reste dans le presse-papiers jusqu&apos;à cinq secondes après l&apos;assemblage, ou jusqu&apos;à ce que quelque chose d&apos;autre soit copié ; un gestionnaire de presse-papiers la garde au-delà</translation>
    </message>
    <message>
        <source>stitch overlapping screenshots: what neighbours share, and bars that stay put, appear once; one strip, so --gap and --wrap do not apply</source>
        <translation>coudre les captures d&apos;écran qui se chevauchent : ce que les voisines partagent, et les barres fixes, n&apos;apparaissent qu&apos;une fois ; une seule bande, donc --gap et --wrap ne s&apos;appliquent pas</translation>
    </message>
    <message>
        <source>also join the paths listed in FILE, one a line, after those named; - reads standard input</source>
        <translation>assembler aussi les chemins listés dans FILE, un par ligne, après ceux nommés ; - lit l&apos;entrée standard</translation>
    </message>
    <message>
        <source>--files-from needs a file, or - for standard input</source>
        <translation>--files-from demande un fichier, ou - pour l&apos;entrée standard</translation>
    </message>
    <message>
        <source>the order of the pictures: none (as given, the default), name or natural (by file name, numbers by value: img2 before img10, then by folder) or mtime (oldest first)</source>
        <translation>l&apos;ordre des images : none (tel que donné, par défaut), name ou natural (par nom de fichier, nombres par valeur : img2 avant img10, puis par dossier) ou mtime (la plus ancienne d&apos;abord)</translation>
    </message>
    <message>
        <source>--sort takes none, name, natural or mtime, not &apos;%1&apos;</source>
        <translation>--sort attend none, name, natural ou mtime, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no progress bar (shown on standard error when it is a terminal)</source>
        <translation>pas de barre de progression (affichée sur la sortie d&apos;erreur quand c&apos;est un terminal)</translation>
    </message>
    <message>
        <source>use N cores: convert N pictures at once, ahead of the one being placed, and encode the result on N threads; the result is the same for any N (default: one for each core, or CORVALITH_WORKERS)</source>
        <translation>utiliser N cœurs : convertir N images à la fois, en avance sur celle qui est placée, et encoder le résultat sur N fils ; le résultat est le même pour tout N (par défaut : un par cœur, ou CORVALITH_WORKERS)</translation>
    </message>
    <message>
        <source>%1 works only with --join</source>
        <translation>%1 ne fonctionne qu&apos;avec --join</translation>
    </message>
    <message>
        <source>--quality applies to a JPEG or WebP result: -o NAME.jpg or -o NAME.webp</source>
        <translation>--quality s&apos;applique à un résultat JPEG ou WebP : -o NAME.jpg ou -o NAME.webp</translation>
    </message>
    <message>
        <source>&apos;-&apos; names no picture; --files-from - reads paths from standard input</source>
        <translation>&apos;-&apos; ne désigne aucune image ; --files-from - lit les chemins sur l&apos;entrée standard</translation>
    </message>
    <message>
        <source>--join needs the files or folders to join</source>
        <translation>--join demande les fichiers ou dossiers à assembler</translation>
    </message>
    <message>
        <source>nothing to do</source>
        <translation>rien à faire</translation>
    </message>
    <message>
        <source>--join, -h and -v stand first</source>
        <translation>--join, -h et -v se placent en premier</translation>
    </message>
    <message>
        <source>Usage: corvalith [FILE|FOLDER...]</source>
        <translation>Usage : corvalith [FILE|FOLDER...]</translation>
    </message>
    <message>
        <source>Without --join, opens the window with the files in its list, in the given</source>
        <translation>Sans --join, ouvre la fenêtre avec les fichiers dans sa liste, dans l&apos;ordre</translation>
    </message>
    <message>
        <source>order; a folder adds the PNG files of its tree as &quot;Add All PNG File(s) In</source>
        <translation>donné ; un dossier ajoute les fichiers PNG de son arborescence comme le fait</translation>
    </message>
    <message>
        <source>Folder&quot; does.</source>
        <translation>&quot;Ajouter les PNG du dossier&quot;.</translation>
    </message>
    <message>
        <source>With --join, joins them without a window, as Start Joining does, into joined.png</source>
        <translation>Avec --join, les assemble sans fenêtre dans joined.png, comme &quot;Commencer</translation>
    </message>
    <message>
        <source>and prints the path of every file written. Each input that failed is named on</source>
        <translation>l&apos;assemblage&quot;, et affiche le chemin de chaque fichier écrit. Chaque entrée en</translation>
    </message>
    <message>
        <source>standard error. Exit status: 0 all joined, 1 a result written but something</source>
        <translation>échec est nommée sur la sortie d&apos;erreur. Code de sortie : 0 tout assemblé, 1 un</translation>
    </message>
    <message>
        <source>failed, 2 usage error (nothing written), 3 no result written.</source>
        <translation>résultat écrit mais un échec, 2 erreur d&apos;usage (rien d&apos;écrit), 3 aucun résultat.</translation>
    </message>
    <message>
        <source>Options of --join:</source>
        <translation>Options de --join :</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>afficher cette aide</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>afficher la version</translation>
    </message>
    <message>
        <source>See corvalith(1) for more.</source>
        <translation>Voir corvalith(1) pour en savoir plus.</translation>
    </message>
    <message>
        <source>Try &apos;corvalith --help&apos; for more information.</source>
        <translation>Essayez &apos;corvalith --help&apos; pour plus d&apos;informations.</translation>
    </message>
    <message>
        <source>-o %1: a result can be %2, not .%3</source>
        <translation>-o %1 : un résultat peut être %2, pas .%3</translation>
    </message>
    <message>
        <source>with --stitch, the seam between PICTURE and the picture before it: its overlap in pixels of the pictures (when the one found is wrong or in doubt), or off to join the two as they are, their fixed bars once; may be given for several seams</source>
        <translation>avec --stitch, la couture entre PICTURE et l&apos;image qui la précède : son chevauchement en pixels des images (quand celui trouvé est faux ou douteux), ou off pour assembler les deux telles quelles, leurs barres fixes une fois ; peut être donnée pour plusieurs coutures</translation>
    </message>
    <message>
        <source>--seam needs PICTURE=PIXELS or PICTURE=off, not %1</source>
        <translation>--seam demande PICTURE=PIXELS ou PICTURE=off, pas %1</translation>
    </message>
    <message>
        <source>replay a list saved by the window (FILE.corvalith): its pictures, then any named, with its options; the options given here override the list&apos;s</source>
        <translation>rejouer une liste enregistrée par la fenêtre (FILE.corvalith) : ses images, puis celles nommées, avec ses options ; les options données ici l&apos;emportent sur celles de la liste</translation>
    </message>
    <message>
        <source>add each new picture saved into FOLDER, once it is complete, in the order they arrive; Ctrl+C, or --idle, ends the watch and writes the result</source>
        <translation>ajouter chaque nouvelle image enregistrée dans FOLDER, une fois complète, dans l&apos;ordre d&apos;arrivée ; Ctrl+C, ou --idle, termine la surveillance et écrit le résultat</translation>
    </message>
    <message>
        <source>--watch needs a folder</source>
        <translation>--watch demande un dossier</translation>
    </message>
    <message>
        <source>with --watch: end the watch after SECONDS without a new picture (default: only Ctrl+C ends it)</source>
        <translation>avec --watch : terminer la surveillance après SECONDS secondes sans nouvelle image (par défaut : seul Ctrl+C la termine)</translation>
    </message>
    <message>
        <source>with --watch: take the pictures already in the folder first, oldest first</source>
        <translation>avec --watch : prendre d&apos;abord les images déjà dans le dossier, les plus anciennes en premier</translation>
    </message>
    <message>
        <source>--idle and --watch-existing go with --watch FOLDER</source>
        <translation>--idle et --watch-existing vont avec --watch FOLDER</translation>
    </message>
    <message>
        <source>--seam goes with --stitch (or a saved list that stitches)</source>
        <translation>--seam va avec --stitch (ou une liste enregistrée qui assemble)</translation>
    </message>
</context>
<context>
    <name>ConsoleJoin</name>
    <message>
        <source>cannot read the list %1: %2</source>
        <translation>impossible de lire la liste %1 : %2</translation>
    </message>
    <message>
        <source>on standard input</source>
        <translation>sur l&apos;entrée standard</translation>
    </message>
    <message>
        <source>--copy needs a display (DISPLAY or WAYLAND_DISPLAY) that can be reached: nothing was copied</source>
        <translation>--copy demande un affichage joignable (DISPLAY ou WAYLAND_DISPLAY) : rien n&apos;a été copié</translation>
    </message>
    <message>
        <source>no result was written</source>
        <translation>aucun résultat n&apos;a été écrit</translation>
    </message>
    <message>
        <source>the names of the results could not be written to standard output: %1</source>
        <translation>les noms des résultats n&apos;ont pas pu être écrits sur la sortie standard : %1</translation>
    </message>
    <message>
        <source>--seam names %1, which does not follow another picture of the join</source>
        <translation>--seam nomme %1, qui ne suit aucune autre image de l&apos;assemblage</translation>
    </message>
    <message>
        <source>cannot watch %1: %2</source>
        <translation>impossible de surveiller %1 : %2</translation>
    </message>
    <message>
        <source>watching %1; Ctrl+C ends the watch and joins</source>
        <translation>surveillance de %1 ; Ctrl+C termine la surveillance et assemble</translation>
    </message>
    <message>
        <source>%1 added</source>
        <translation>%1 ajouté</translation>
    </message>
    <message>
        <source>nothing to join: no picture arrived in %1</source>
        <translation>rien à assembler : aucune image n&apos;est arrivée dans %1</translation>
    </message>
    <message>
        <source>nothing to join: the folders, lists or saved list named hold no pictures</source>
        <translation>rien à assembler : les dossiers, listes ou liste enregistrée indiqués ne contiennent aucune image</translation>
    </message>
</context>
<context>
    <name>ConverterReader</name>
    <message>
        <source>no working folder can be made (%1)</source>
        <translation>aucun dossier de travail ne peut être créé (%1)</translation>
    </message>
    <message>
        <source>the converter cannot be made ready (%1)</source>
        <translation>le convertisseur ne peut pas être préparé (%1)</translation>
    </message>
    <message>
        <source>the converted picture cannot be read back</source>
        <translation>l&apos;image convertie ne peut pas être relue</translation>
    </message>
    <message>
        <source>the converter cannot be started (%1)</source>
        <translation>le convertisseur ne peut pas être lancé (%1)</translation>
    </message>
    <message>
        <source>the converter took longer than a minute</source>
        <translation>le convertisseur a pris plus d&apos;une minute</translation>
    </message>
    <message>
        <source>the converter failed</source>
        <translation>le convertisseur a échoué</translation>
    </message>
</context>
<context>
    <name>DesktopShell</name>
    <message>
        <source>xdg-open, which hands files to the desktop&apos;s programs, is not installed (package xdg-utils)</source>
        <translation>xdg-open, qui confie les fichiers aux programmes du bureau, n&apos;est pas installé (paquet xdg-utils)</translation>
    </message>
    <message>
        <source>xdg-open cannot be started: %1</source>
        <translation>xdg-open ne peut pas être lancé : %1</translation>
    </message>
    <message>
        <source>xdg-open ended with code %1</source>
        <translation>xdg-open s&apos;est terminé avec le code %1</translation>
    </message>
</context>
<context>
    <name>DoneBox</name>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>

%1 of %2 pictures were joined; %3 left out.</source>
        <translation>

%1 images sur %2 ont été assemblées ; laissées de côté : %3.</translation>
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
        <translation>Écrit :
</translation>
    </message>
    <message>
        <source>Written in %1:
</source>
        <translation>Écrit dans %1 :
</translation>
    </message>
    <message>
        <source>%1 to %2 (%3 files)</source>
        <translation>%1 à %2 (%3 fichiers)</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be shown: %2</source>
        <translation>Le dossier de %1 ne peut pas être affiché : %2</translation>
    </message>
</context>
<context>
    <name>FileSystem</name>
    <message>
        <source>its name is not valid UTF-8 text</source>
        <translation>son nom n&apos;est pas un texte UTF-8 valide</translation>
    </message>
    <message>
        <source>another file here reads the same, its name not valid UTF-8 text</source>
        <translation>un autre fichier ici se lit de même, son nom n&apos;est pas un texte UTF-8 valide</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move bar to right and out of window to reveal full names.</source>
        <translation>Glissez-déposez des fichiers ici. Double-cliquez sur un élément pour le retirer. Déplacez la barre vers la droite hors de la fenêtre pour voir les noms entiers.</translation>
    </message>
    <message>
        <source>PNG File(s)</source>
        <translation>Fichier(s) PNG</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Add PNG File(s)</source>
        <translation>Ajouter des fichiers PNG</translation>
    </message>
    <message>
        <source>Add All PNG File(s) In Folder</source>
        <translation>Ajouter les PNG du dossier</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Charger les exemples</translation>
    </message>
    <message>
        <source>Picture Formation</source>
        <translation>Disposition des images</translation>
    </message>
    <message>
        <source>Left and right (horizontal)</source>
        <translation>Gauche et droite (horizontal)</translation>
    </message>
    <message>
        <source>Up and down (vertical)</source>
        <translation>Haut et bas (vertical)</translation>
    </message>
    <message>
        <source>Layout…</source>
        <translation>Mise en page…</translation>
    </message>
    <message>
        <source>Layout options</source>
        <translation>Options de mise en page</translation>
    </message>
    <message>
        <source>Alignment, gaps, margin, background, common size and wrapping, with a preview</source>
        <translation>Alignement, espacements, marge, fond, taille commune et retour à la ligne, avec un aperçu</translation>
    </message>
    <message>
        <source>Join Images As..</source>
        <translation>Assembler les images en..</translation>
    </message>
    <message>
        <source>Full-sized</source>
        <translation>Originales</translation>
    </message>
    <message>
        <source>Reduced-size:</source>
        <translation>Réduites :</translation>
    </message>
    <message>
        <source>Reduced size in per cent</source>
        <translation>Taille réduite en pour cent</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>Enregistrer les résultats dans ce dossier</translation>
    </message>
    <message>
        <source>Choose the folder for the results</source>
        <translation>Choisir le dossier des résultats</translation>
    </message>
    <message>
        <source>Start Joining</source>
        <translation>Commencer l&apos;assemblage</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barre de progression</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Aucun fichier ajouté.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Voulez-vous que le logiciel ouvre le dossier où sont rangés ces fichiers d&apos;exemple (pour les voir avant de travailler avec eux) ?</translation>
    </message>
    <message>
        <source>If the software does not produce results, make sure that the Qt 6 libraries it needs are installed (its Debian package brings them in) and that the output folder can be written. The package, the manual (man corvalith) and the README are at: </source>
        <translation>Si le logiciel ne produit pas de résultats, vérifiez que les bibliothèques Qt 6 dont il a besoin sont installées (son paquet Debian les apporte) et que le dossier de sortie est accessible en écriture. Le paquet, le manuel (man corvalith) et le README se trouvent à : </translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Questions? Please contact Team Tarvelkin at https://tarvelkin.org/contact</source>
        <translation><byte value="xd"/><byte value="xd"/>Des questions ? Contactez l&apos;équipe Tarvelkin à https://tarvelkin.org/contact</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Veuillez choisir un dossier :</translation>
    </message>
</context>
<context>
    <name>FormFolderWatch</name>
    <message>
        <source>&amp;Watch Folder…</source>
        <translation>S&amp;urveiller un dossier…</translation>
    </message>
    <message>
        <source>Corvalith — watching %1</source>
        <translation>Corvalith — surveille %1</translation>
    </message>
    <message>
        <source>Please select the folder to watch:</source>
        <translation>Veuillez choisir le dossier à surveiller :</translation>
    </message>
    <message>
        <source>%1 cannot be watched: %2</source>
        <translation>%1 ne peut pas être surveillé : %2</translation>
    </message>
    <message>
        <source>Stop &amp;Watching</source>
        <translation>Arrêter la s&amp;urveillance</translation>
    </message>
</context>
<context>
    <name>FormListCommands</name>
    <message>
        <source>The list stays as it is while the join runs. Please try again when it is done.</source>
        <translation>La liste reste telle quelle pendant l&apos;assemblage. Veuillez réessayer quand il sera terminé.</translation>
    </message>
    <message>
        <source>The result can be copied once the join is done.</source>
        <translation>Le résultat pourra être copié une fois l&apos;assemblage terminé.</translation>
    </message>
</context>
<context>
    <name>FormProjects</name>
    <message>
        <source>&amp;Save List…</source>
        <translation>&amp;Enregistrer la liste…</translation>
    </message>
    <message>
        <source>Open &amp;List…</source>
        <translation>Ouvrir une &amp;liste…</translation>
    </message>
    <message>
        <source>Open Recen&amp;t</source>
        <translation>Ouvrir une liste récen&amp;te</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Enregistrer la liste</translation>
    </message>
    <message>
        <source>The list could not be saved as %1: %2</source>
        <translation>La liste n&apos;a pas pu être enregistrée sous %1 : %2</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Ouvrir une liste</translation>
    </message>
</context>
<context>
    <name>JoinFailure</name>
    <message>
        <source>Batch %1: </source>
        <translation>Lot %1 : </translation>
    </message>
    <message>
        <source>batch %1: </source>
        <translation>lot %1 : </translation>
    </message>
    <message>
        <source>the converter could not be made ready: </source>
        <translation>le convertisseur n&apos;a pas pu être préparé : </translation>
    </message>
    <message>
        <source>the earlier result could not be removed: </source>
        <translation>le résultat précédent n&apos;a pas pu être supprimé : </translation>
    </message>
    <message>
        <source>no output folder can be made there: </source>
        <translation>aucun dossier de sortie ne peut y être créé : </translation>
    </message>
    <message>
        <source>the result could not be written: </source>
        <translation>le résultat n&apos;a pas pu être écrit : </translation>
    </message>
    <message>
        <source>a working file could not be removed: </source>
        <translation>un fichier de travail n&apos;a pas pu être supprimé : </translation>
    </message>
</context>
<context>
    <name>JoinRun</name>
    <message>
        <source>the converter took longer than %1 minutes</source>
        <translation>le convertisseur a pris plus de %1 minutes</translation>
    </message>
    <message>
        <source>the converter failed (result %1)</source>
        <translation>le convertisseur a échoué (résultat %1)</translation>
    </message>
    <message>
        <source>cannot be written in</source>
        <translation>n&apos;accepte pas l&apos;écriture</translation>
    </message>
    <message>
        <source>the output folder %1 is read-only</source>
        <translation>le dossier de sortie %1 est en lecture seule</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written in: %2</source>
        <translation>le dossier de sortie %1 n&apos;accepte pas l&apos;écriture : %2</translation>
    </message>
    <message>
        <source>cannot be placed</source>
        <translation>ne peut pas être placé</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>ne peut pas être lu</translation>
    </message>
    <message>
        <source>cannot be converted</source>
        <translation>ne peut pas être converti</translation>
    </message>
    <message>
        <source>cannot be read as a picture</source>
        <translation>ne peut pas être lu comme image</translation>
    </message>
    <message>
        <source>the converter could not write %1: %2</source>
        <translation>le convertisseur n&apos;a pas pu écrire %1 : %2</translation>
    </message>
    <message>
        <source>%1 keeps no transparency: the transparent background of %2 was filled with the background colour %3.</source>
        <translation>%1 ne garde pas la transparence : le fond transparent de %2 a été rempli avec la couleur de fond %3.</translation>
    </message>
    <message>
        <source>The result is longer than its format takes (%1 px a side): it is cut into pages.</source>
        <translation>Le résultat est plus long que son format ne l&apos;accepte (%1 px par côté) : il est coupé en pages.</translation>
    </message>
    <message>
        <source>the result is %1 px across, more than %2 takes (%3 px): choose another format, a smaller size or wrapping</source>
        <translation>le résultat fait %1 px de large, plus que %2 n&apos;accepte (%3 px) : choisissez un autre format, une taille plus petite ou un retour à la ligne</translation>
    </message>
    <message>
        <source>%1 pages are more than can be numbered</source>
        <translation>%1 pages, c&apos;est plus que ce qui peut être numéroté</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist; typed with a final %2 it is made</source>
        <translation>le dossier de sortie %1 n&apos;existe pas ; saisi avec un %2 final, il est créé</translation>
    </message>
    <message>
        <source>the result&apos;s name %1 is too long: at most %2 bytes</source>
        <translation>le nom du résultat %1 est trop long : au plus %2 octets</translation>
    </message>
</context>
<context>
    <name>JoinSeam</name>
    <message>
        <source>seam switched off; joined as they are</source>
        <translation>couture désactivée ; assemblées telles quelles</translation>
    </message>
    <message>
        <source>no overlap found; joined as they are</source>
        <translation>aucun chevauchement trouvé ; assemblées telles quelles</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source> fit equally; took </source>
        <translation> conviennent autant ; pris : </translation>
    </message>
    <message>
        <source>, the run&apos;s usual step</source>
        <translation>, le pas habituel de la série</translation>
    </message>
    <message>
        <source>, the one with the most in common</source>
        <translation>, celui qui a le plus en commun</translation>
    </message>
    <message>
        <source>overlap of %1 rests on too little content to be sure</source>
        <translation>le chevauchement de %1 repose sur trop peu de contenu pour être sûr</translation>
    </message>
    <message>
        <source>overlap of %1 taken, but %2 of its rows differ</source>
        <translation>chevauchement de %1 pris, mais %2 de ses lignes diffèrent</translation>
    </message>
    <message>
        <source>overlap of %1 found with low confidence</source>
        <translation>chevauchement de %1 trouvé, peu sûr</translation>
    </message>
    <message>
        <source>the same shot twice; </source>
        <translation>deux fois la même capture ; </translation>
    </message>
    <message>
        <source> left out</source>
        <translation> laissée de côté</translation>
    </message>
</context>
<context>
    <name>LayoutDialog</name>
    <message>
        <source>Layout</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>&amp;Layout</source>
        <translation>&amp;Mise en page</translation>
    </message>
    <message>
        <source>&amp;Output</source>
        <translation>&amp;Sortie</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>width</source>
        <translation>largeur</translation>
    </message>
    <message>
        <source>height</source>
        <translation>hauteur</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Milieu</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>Gap between pictures</source>
        <translation>Espace entre les images</translation>
    </message>
    <message>
        <source>Margin around the result</source>
        <translation>Marge autour du résultat</translation>
    </message>
    <message>
        <source>0 (one strip)</source>
        <translation>0 (une bande)</translation>
    </message>
    <message>
        <source> pictures per column</source>
        <translation> images par colonne</translation>
    </message>
    <message>
        <source> pictures per row</source>
        <translation> images par ligne</translation>
    </message>
    <message>
        <source>Wrap after</source>
        <translation>Retour après</translation>
    </message>
    <message>
        <source>&amp;Alignment:</source>
        <translation>&amp;Alignement :</translation>
    </message>
    <message>
        <source>&amp;Gap between pictures:</source>
        <translation>&amp;Espace entre les images :</translation>
    </message>
    <message>
        <source>&amp;Margin around the result:</source>
        <translation>&amp;Marge autour du résultat :</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Fond :</translation>
    </message>
    <message>
        <source>Common %1:</source>
        <translation>%1 commune :</translation>
    </message>
    <message>
        <source>&amp;Wrap after:</source>
        <translation>&amp;Retour après :</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Couleur du fond</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Choose the background colour</source>
        <translation>Choisir la couleur du fond</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation>Fond transparent</translation>
    </message>
    <message>
        <source>None (each at its own size)</source>
        <translation>Aucune (chacune à sa taille)</translation>
    </message>
    <message>
        <source>The smallest</source>
        <translation>La plus petite</translation>
    </message>
    <message>
        <source>The largest</source>
        <translation>La plus grande</translation>
    </message>
    <message>
        <source>Pixels:</source>
        <translation>Pixels :</translation>
    </message>
    <message>
        <source>Common %1</source>
        <translation>%1 commune</translation>
    </message>
    <message>
        <source>Common %1 in pixels</source>
        <translation>%1 commune en pixels</translation>
    </message>
    <message>
        <source>Restore &amp;Defaults</source>
        <translation>Valeurs par &amp;défaut</translation>
    </message>
    <message>
        <source>Cut into &amp;pages of at most</source>
        <translation>Couper en &amp;pages d&apos;au plus</translation>
    </message>
    <message>
        <source>Cut into pages</source>
        <translation>Couper en pages</translation>
    </message>
    <message>
        <source>Longest page in pixels</source>
        <translation>Page la plus longue en pixels</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>JPEG: 1 (smallest file) to 100 (best picture), by default 90.
WebP: Lossless keeps every pixel; 1 to 100 makes a smaller, lossy file.</source>
        <translation>JPEG : 1 (fichier le plus petit) à 100 (meilleure image), 90 par défaut.
WebP : Sans perte garde chaque pixel ; 1 à 100 donne un fichier plus petit, avec perte.</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format :</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Qualité :</translation>
    </message>
    <message>
        <source>Keep the pictures&apos; wide gamut</source>
        <translation>Garder le gamut étendu des images</translation>
    </message>
    <message>
        <source>Always sRGB</source>
        <translation>Toujours sRGB</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>When every picture is in the same wide-gamut colour space (Display P3, Adobe RGB, ...), the result keeps it and carries its profile.
Pictures in sRGB, without any colour description or in different spaces give an sRGB result either way.</source>
        <translation>Quand toutes les images sont dans le même espace colorimétrique à gamut étendu (Display P3, Adobe RGB, ...), le résultat le garde et porte son profil.
Des images en sRGB, sans aucune description des couleurs ou dans des espaces différents donnent de toute façon un résultat sRGB.</translation>
    </message>
    <message>
        <source>Colo&amp;urs:</source>
        <translation>C&amp;ouleurs :</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Sans perte</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>&amp;Stitch overlapping screenshots</source>
        <translation>&amp;Coudre les captures qui se chevauchent</translation>
    </message>
    <message>
        <source>Stitch overlapping screenshots</source>
        <translation>Coudre les captures qui se chevauchent</translation>
    </message>
    <message>
        <source>What neighbours share, and bars that stay put, appear once. Click a seam in the preview to look at it at full size and set its overlap; Ctrl+click joins that pair as it is.</source>
        <translation>Ce que les voisines partagent, et les barres fixes, apparaissent une fois. Un clic sur un raccord dans l’aperçu l’affiche en taille réelle pour en régler le chevauchement ; Ctrl+clic joint cette paire telle quelle.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>File name without extension</source>
        <translation>Nom sans extension</translation>
    </message>
    <message>
        <source>Number in the list</source>
        <translation>Numéro dans la liste</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Modèle :</translation>
    </message>
    <message>
        <source>Caption under each picture</source>
        <translation>Légende sous chaque image</translation>
    </message>
    <message>
        <source>Caption pattern</source>
        <translation>Modèle de légende</translation>
    </message>
    <message>
        <source>%f file name, %n without extension, %i number in the list, %w and %h size in pixels, %% a percent sign</source>
        <translation>%f nom de fichier, %n sans extension, %i numéro dans la liste, %w et %h taille en pixels, %% un signe pour cent</translation>
    </message>
    <message>
        <source>Caption size in pixels</source>
        <translation>Taille de la légende en pixels</translation>
    </message>
    <message>
        <source>Colour…</source>
        <translation>Couleur…</translation>
    </message>
    <message>
        <source>Choose the caption colour</source>
        <translation>Choisir la couleur de la légende</translation>
    </message>
    <message>
        <source>Border width</source>
        <translation>Largeur de la bordure</translation>
    </message>
    <message>
        <source>Choose the border colour</source>
        <translation>Choisir la couleur de la bordure</translation>
    </message>
    <message>
        <source>Corner radius</source>
        <translation>Rayon des coins</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>&amp;Caption under each picture:</source>
        <translation>&amp;Légende sous chaque image :</translation>
    </message>
    <message>
        <source>Caption &amp;size:</source>
        <translation>&amp;Taille de la légende :</translation>
    </message>
    <message>
        <source>&amp;Border:</source>
        <translation>&amp;Bordure :</translation>
    </message>
    <message>
        <source>&amp;Rounded corners:</source>
        <translation>Coins a&amp;rrondis :</translation>
    </message>
    <message>
        <source>S&amp;hadow:</source>
        <translation>O&amp;mbre :</translation>
    </message>
    <message>
        <source>&amp;Captions and frames</source>
        <translation>&amp;Légendes et cadres</translation>
    </message>
    <message>
        <source>Caption colour</source>
        <translation>Couleur de la légende</translation>
    </message>
    <message>
        <source>Border colour</source>
        <translation>Couleur de la bordure</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Aucun fichier ajouté.</translation>
    </message>
    <message>
        <source>The result would be too large to make.</source>
        <translation>Le résultat serait trop grand pour être créé.</translation>
    </message>
    <message>
        <source>Result: %1 × %2 pixels</source>
        <translation>Résultat : %1 × %2 pixels</translation>
    </message>
    <message>
        <source>, 1 file (joined.%1)</source>
        <translation>, 1 fichier (joined.%1)</translation>
    </message>
    <message>
        <source>Result: %1 files (%2 to %3), the largest %4 × %5 pixels</source>
        <translation>Résultat : %1 fichiers (%2 à %3), le plus grand %4 × %5 pixels</translation>
    </message>
    <message>
        <source>Result: 1 file (%1), %2 × %3 pixels, wider than the limit</source>
        <translation>Résultat : 1 fichier (%1), %2 × %3 pixels, plus large que la limite</translation>
    </message>
    <message>
        <source>Reading picture sizes: %1 of %2…</source>
        <translation>Lecture des tailles d&apos;image : %1 sur %2…</translation>
    </message>
    <message>
        <source>  (%1 of the files cannot be read as pictures and are left out)</source>
        <translation>  (%1 des fichiers ne peuvent pas être lus comme images et sont laissés de côté)</translation>
    </message>
    <message>
        <source>, cut into about %1 pages of at most %2 px (joined-1.%4 to joined-%3.%4)</source>
        <translation>, coupé en environ %1 pages d&apos;au plus %2 px (joined-1.%4 à joined-%3.%4)</translation>
    </message>
    <message>
        <source>&amp;Join every</source>
        <translation>&amp;Assembler toutes les</translation>
    </message>
    <message>
        <source>Join in batches</source>
        <translation>Assembler par lots</translation>
    </message>
    <message>
        <source> pictures into a result of its own</source>
        <translation> images en un résultat à part</translation>
    </message>
    <message>
        <source>Pictures in each batch</source>
        <translation>Images dans chaque lot</translation>
    </message>
    <message>
        <source>Batches:</source>
        <translation>Lots :</translation>
    </message>
    <message>
        <source>1 result (%1): %2 × %3 pixels</source>
        <translation>1 résultat (%1) : %2 × %3 pixels</translation>
    </message>
    <message>
        <source>%1 results (%2 to %3); the first, shown: %4 × %5 pixels</source>
        <translation>%1 résultats (%2 à %3) ; le premier, affiché : %4 × %5 pixels</translation>
    </message>
    <message>
        <source>, in %1 part files (joined-001-1.%2, ...)</source>
        <translation>, en %1 fichiers de parties (joined-001-1.%2, ...)</translation>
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
        <translation>Aperçu de l&apos;image assemblée</translation>
    </message>
    <message>
        <source>off: joined as they are</source>
        <translation>désactivé : assemblées telles quelles</translation>
    </message>
    <message>
        <source>comparing…</source>
        <translation>comparaison…</translation>
    </message>
    <message>
        <source>no overlap found</source>
        <translation>aucun chevauchement trouvé</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>the same shot; left out</source>
        <translation>la même capture ; laissée de côté</translation>
    </message>
    <message>
        <source>%1 px, in doubt</source>
        <translation>%1 px, douteux</translation>
    </message>
    <message>
        <source>%1 px, set</source>
        <translation>%1 px, fixé</translation>
    </message>
</context>
<context>
    <name>ListContextMenu</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation>Réta&amp;blir</translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>Trier par &amp;nom</translation>
    </message>
    <message>
        <source>Sort by &amp;Date Modified</source>
        <translation>Trier par &amp;date de modification</translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation>&amp;Inverser l&apos;ordre</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>Reti&amp;rer</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Afficher dans le do&amp;ssier</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler : %1</translation>
    </message>
    <message>
        <source>R&amp;edo %1</source>
        <translation>Réta&amp;blir : %1</translation>
    </message>
    <message>
        <source>&amp;Copy Last Result</source>
        <translation>&amp;Copier le dernier résultat</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Trier par nom</translation>
    </message>
    <message>
        <source>Sort by Date Modified</source>
        <translation>Trier par date de modification</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>Inverser l&apos;ordre</translation>
    </message>
</context>
<context>
    <name>ListHistory</name>
    <message>
        <source>Paste</source>
        <translation>Collage</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacement</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retrait</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajout</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Ouvrir une liste</translation>
    </message>
</context>
<context>
    <name>NumberedSteps</name>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Please email screenshot of this message to </source>
        <translation><byte value="xd"/><byte value="xd"/>Veuillez envoyer une capture d&apos;écran de ce message à </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erreur de l&apos;application</translation>
    </message>
</context>
<context>
    <name>PictureInfoReader</name>
    <message>
        <source>This is not a file.</source>
        <translation>Ce n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>No preview: the picture is too large.</source>
        <translation>Pas d&apos;aperçu : l&apos;image est trop grande.</translation>
    </message>
    <message>
        <source>The picture cannot be read: %1.</source>
        <translation>L&apos;image ne peut pas être lue : %1.</translation>
    </message>
    <message>
        <source>The file is missing: it cannot be found.</source>
        <translation>Le fichier manque : il est introuvable.</translation>
    </message>
</context>
<context>
    <name>PlatformError</name>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Appel de procédure ou argument non valide</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Dépassement de capacité</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>L&apos;indice n&apos;appartient pas à la sélection</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division par zéro</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>File already open</source>
        <translation>Fichier déjà ouvert</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Erreur d&apos;accès au chemin ou au fichier</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Chemin introuvable</translation>
    </message>
    <message>
        <source>Resource not found</source>
        <translation>Ressource introuvable</translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation>Image non valide</translation>
    </message>
    <message>
        <source>Index out of bounds</source>
        <translation>Index hors limites</translation>
    </message>
    <message>
        <source>Application-defined or object-defined error</source>
        <translation>Erreur définie par l&apos;application ou par l&apos;objet</translation>
    </message>
    <message>
        <source>Bad file name or number</source>
        <translation>Nom ou numéro de fichier incorrect</translation>
    </message>
</context>
<context>
    <name>ProjectDocument</name>
    <message>
        <source>Corvalith lists (%1)|%2|</source>
        <translation>Listes Corvalith (%1)|%2|</translation>
    </message>
    <message>
        <source>it is damaged: %1 at byte %2</source>
        <translation>elle est endommagée : %1 à l&apos;octet %2</translation>
    </message>
    <message>
        <source>it is not a Corvalith list</source>
        <translation>ce n&apos;est pas une liste Corvalith</translation>
    </message>
    <message>
        <source>it is damaged: its version is missing or not a whole number</source>
        <translation>elle est endommagée : sa version manque ou n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>it is damaged: its pictures are not a list of file names</source>
        <translation>elle est endommagée : ses images ne sont pas une liste de noms de fichiers</translation>
    </message>
    <message>
        <source>%1 was saved by a newer Corvalith (list version %2; this one reads version %3). These parts were not understood and were left at their defaults: %4.</source>
        <translation>%1 a été enregistré par un Corvalith plus récent (version de liste %2 ; celui-ci lit la version %3). Ces parties n&apos;ont pas été comprises et gardent leurs valeurs par défaut : %4.</translation>
    </message>
    <message>
        <source>%1: these parts were not understood and were left at their defaults: %2.</source>
        <translation>%1 : ces parties n&apos;ont pas été comprises et gardent leurs valeurs par défaut : %2.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>it is too large to be a list</source>
        <translation>elle est trop grande pour une liste</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2.</source>
        <translation>%1 ne peut pas être ouvert : %2.</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Afficher dans le do&amp;ssier</translation>
    </message>
</context>
<context>
    <name>ResultClipboard</name>
    <message>
        <source>There is no result to copy: join pictures first.</source>
        <translation>Il n&apos;y a aucun résultat à copier : assemblez d&apos;abord des images.</translation>
    </message>
    <message>
        <source>The last join wrote %1 files; only a single result can be copied. Nothing was copied.</source>
        <translation>Le dernier assemblage a écrit %1 fichiers ; seul un résultat unique peut être copié. Rien n&apos;a été copié.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2. Nothing was copied.</source>
        <translation>%1 ne peut pas être lu : %2. Rien n&apos;a été copié.</translation>
    </message>
    <message>
        <source>%1 is %2 × %3 pixels, more than a clipboard should carry (%4 megapixels). Nothing was copied.</source>
        <translation>%1 fait %2 × %3 pixels, plus que ce qu&apos;un presse-papiers devrait porter (%4 mégapixels). Rien n&apos;a été copié.</translation>
    </message>
    <message>
        <source>%1 cannot be read any more. Nothing was copied.</source>
        <translation>%1 ne peut plus être lu. Rien n&apos;a été copié.</translation>
    </message>
    <message>
        <source>There is no display, so no clipboard. Nothing was copied.</source>
        <translation>Il n&apos;y a pas d&apos;affichage, donc pas de presse-papiers. Rien n&apos;a été copié.</translation>
    </message>
    <message>
        <source>%1 (%2 × %3 pixels) is on the clipboard.</source>
        <translation>%1 (%2 × %3 pixels) est dans le presse-papiers.</translation>
    </message>
</context>
<context>
    <name>RowTooltips</name>
    <message>
        <source>Reading...</source>
        <translation>Lecture...</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source> (%1 bytes)</source>
        <translation> (%1 octets)</translation>
    </message>
    <message>
        <source>Modified %1</source>
        <translation>Modifié le %1</translation>
    </message>
</context>
<context>
    <name>SeamViewer</name>
    <message>
        <source>Seam: %1 and %2</source>
        <translation>Raccord : %1 et %2</translation>
    </message>
    <message>
        <source>Shifts that fit</source>
        <translation>Décalages qui conviennent</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>aucun trouvé</translation>
    </message>
    <message>
        <source>typed</source>
        <translation>saisi</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Overlap in pixels</source>
        <translation>Chevauchement en pixels</translation>
    </message>
    <message>
        <source>&amp;Blend the two pictures</source>
        <translation>&amp;Fondre les deux images</translation>
    </message>
    <message>
        <source>&amp;Join as they are</source>
        <translation>&amp;Joindre telles quelles</translation>
    </message>
    <message>
        <source>&amp;Shifts that fit:</source>
        <translation>&amp;Décalages qui conviennent :</translation>
    </message>
    <message>
        <source>&amp;Overlap:</source>
        <translation>&amp;Chevauchement :</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Hide this at next startup</source>
        <translation>Masquer au prochain démarrage</translation>
    </message>
</context>
</TS>
