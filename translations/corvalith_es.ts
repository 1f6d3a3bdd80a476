<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AddImages</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Añadir archivos - Mantenga Ctrl para elegir varios</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleccione una carpeta:</translation>
    </message>
    <message>
        <source>PNG (*.png)|*.png|All supported pictures (%1)|%2|</source>
        <translation>PNG (*.png)|*.png|Todas las imágenes legibles (%1)|%2|</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 takes a whole number from %2 to %3, not &apos;%4&apos;</source>
        <translation>%1 espera un número entero de %2 a %3, no &apos;%4&apos;</translation>
    </message>
    <message>
        <source>--common-size takes none, smallest, largest or pixels from 1 to %1, not &apos;%2&apos;</source>
        <translation>--common-size espera none, smallest, largest o píxeles de 1 a %1, no &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--output needs a folder or a file name</source>
        <translation>--output necesita una carpeta o un nombre de archivo</translation>
    </message>
    <message>
        <source>lossy quality from 1 to 100 of a JPEG or WebP result (default: JPEG 90, WebP lossless)</source>
        <translation>calidad con pérdida de 1 a 100 de un resultado JPEG o WebP (por defecto: JPEG 90, WebP sin pérdida)</translation>
    </message>
    <message>
        <source>keep or srgb: with keep (the default), pictures that all share one wide-gamut colour space (Display P3, Adobe RGB, ...) give a result in that space, its profile embedded; with srgb, every result is sRGB</source>
        <translation>keep o srgb: con keep (predeterminado), las imágenes que comparten un mismo espacio de color de gama amplia (Display P3, Adobe RGB, ...) dan un resultado en ese espacio, con su perfil incrustado; con srgb, todo resultado es sRGB</translation>
    </message>
    <message>
        <source>--colour takes keep or srgb, not &apos;%1&apos;</source>
        <translation>--colour espera keep o srgb, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the folder where joined.png (or the part files joined-1.png, ...) go, made when missing (default: the current folder); or, ending in .png, .jpg, .jpeg or .webp in any letter case, the result file itself, in that format (parts NAME-1.ext, NAME-2.ext, ...)</source>
        <translation>la carpeta donde van joined.png (o los archivos de partes joined-1.png, ...), creada si falta (por defecto: la carpeta actual); o, terminado en .png, .jpg, .jpeg o .webp en mayúsculas o minúsculas, el propio archivo de resultado, en ese formato (partes NAME-1.ext, NAME-2.ext, ...)</translation>
    </message>
    <message>
        <source>top to bottom</source>
        <translation>de arriba abajo</translation>
    </message>
    <message>
        <source>left to right (the default)</source>
        <translation>de izquierda a derecha (por defecto)</translation>
    </message>
    <message>
        <source>every picture reduced to PERCENT per cent of its size, 1 to 100 (default: full size)</source>
        <translation>cada imagen reducida al PERCENT por ciento de su tamaño, de 1 a 100 (por defecto: tamaño real)</translation>
    </message>
    <message>
        <source>--reduce takes a whole per cent from 1 to 100, not &apos;%1&apos;</source>
        <translation>--reduce espera un porcentaje entero de 1 a 100, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>start, center or end: where each picture sits across the direction (top, middle, bottom left to right; left, centre, right top to bottom; default: start)</source>
        <translation>start, center o end: dónde queda cada imagen a lo ancho de la dirección (arriba, centro, abajo de izquierda a derecha; izquierda, centro, derecha de arriba abajo; por defecto: start)</translation>
    </message>
    <message>
        <source>--align takes start, center or end, not &apos;%1&apos;</source>
        <translation>--align espera start, center o end, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>pixels between neighbouring pictures, and between rows or columns, 0 to 10000 (default: 0)</source>
        <translation>píxeles entre imágenes vecinas, y entre filas o columnas, de 0 a 10000 (por defecto: 0)</translation>
    </message>
    <message>
        <source>pixels around the whole result, 0 to 10000 (default: 0)</source>
        <translation>píxeles alrededor de todo el resultado, de 0 a 10000 (por defecto: 0)</translation>
    </message>
    <message>
        <source>#RRGGBB, or transparent for an RGBA result (default: #F0F0F0)</source>
        <translation>#RRGGBB, o transparent para un resultado RGBA (por defecto: #F0F0F0)</translation>
    </message>
    <message>
        <source>--background takes #RRGGBB or transparent, not &apos;%1&apos;</source>
        <translation>--background espera #RRGGBB o transparent, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>none, smallest, largest or a number of pixels: every picture scaled to that side across the direction, keeping its shape (default: none)</source>
        <translation>none, smallest, largest o un número de píxeles: cada imagen escalada a ese lado a lo ancho de la dirección, conservando su forma (por defecto: none)</translation>
    </message>
    <message>
        <source>N pictures per row (left to right) or per column (top to bottom); 0 is one strip (default: 0)</source>
        <translation>N imágenes por fila (de izquierda a derecha) o por columna (de arriba abajo); 0 es una sola tira (por defecto: 0)</translation>
    </message>
    <message>
        <source>%1 takes #RRGGBB, not &apos;%2&apos;</source>
        <translation>%1 espera #RRGGBB, no &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--caption needs none, name, stem, number or a pattern</source>
        <translation>--caption necesita none, name, stem, number o un patrón</translation>
    </message>
    <message>
        <source>a caption under each picture: none (the default), name (its file name), stem (without the extension), number (in the list), or a pattern where %f is the file name, %n the name without extension, %i the number, %w and %h the size in pixels and %% a percent sign</source>
        <translation>un pie bajo cada imagen: none (por defecto), name (su nombre de archivo), stem (sin la extensión), number (en la lista), o un patrón donde %f es el nombre de archivo, %n el nombre sin extensión, %i el número, %w y %h el tamaño en píxeles y %% un signo de porcentaje</translation>
    </message>
    <message>
        <source>the caption&apos;s text size in pixels, 6 to 400 (default: 14)</source>
        <translation>el tamaño del texto del pie en píxeles, de 6 a 400 (por defecto: 14)</translation>
    </message>
    <message>
        <source>the caption&apos;s colour, #RRGGBB (default: #000000)</source>
        <translation>el color del pie, #RRGGBB (por defecto: #000000)</translation>
    </message>
    <message>
        <source>a border around each picture, 0 to 1000 pixels (default: 0)</source>
        <translation>un borde alrededor de cada imagen, de 0 a 1000 píxeles (por defecto: 0)</translation>
    </message>
    <message>
        <source>the border&apos;s colour, #RRGGBB (default: #404040)</source>
        <translation>el color del borde, #RRGGBB (por defecto: #404040)</translation>
    </message>
    <message>
        <source>rounded corners of that radius, 0 to 1000 pixels; they show the background (default: 0)</source>
        <translation>esquinas redondeadas de ese radio, de 0 a 1000 píxeles; muestran el fondo (por defecto: 0)</translation>
    </message>
    <message>
        <source>a soft shadow below and right of each picture, offset and blurred by that many pixels, 0 to 200 (default: 0)</source>
        <translation>una sombra suave debajo y a la derecha de cada imagen, desplazada y difuminada tantos píxeles, de 0 a 200 (por defecto: 0)</translation>
    </message>
    <message>
        <source>cut the result along its direction into pages (joined-1.png, ...) of at most PX pixels, each cut on a line of one colour where the page&apos;s last 15 % has one, 1 to 1000000; 0 is one file (default: 0)</source>
        <translation>cortar el resultado a lo largo de su dirección en páginas (joined-1.png, ...) de como mucho PX píxeles, cada corte en una línea de un solo color donde el último 15 % de la página la tenga, de 1 a 1000000; 0 es un solo archivo (por defecto: 0)</translation>
    </message>
    <message>
        <source>join every N pictures into a result of its own, in order: joined-001.png, joined-002.png, ... (parts of one as joined-001-1.png, ...); the last takes the rest; 0 joins them all into one (default: 0)</source>
        <translation>unir cada N imágenes en un resultado propio, en orden: joined-001.png, joined-002.png, ... (sus partes como joined-001-1.png, ...); el último toma el resto; 0 las une todas en uno (por defecto: 0)</translation>
    </message>
    <message>
        <source>also place the result on the clipboard as a picture, when it is a single file of at most 100 megapixels; needs a display (DISPLAY or WAYLAND_DISPLAY). The picture stays on the clipboard for up to five seconds after the join, or until something else is copied; a clipboard manager keeps it beyond</source>
        <translation>poner también el resultado en el portapapeles como imagen, si es un solo archivo de como mucho 100 megapíxeles; necesita una pantalla (DISPLAY o WAYLAND_DISPLAY). La imagen se queda en el portapapeles hasta cinco segundos después de la unión, o hasta que se copie otra cosa; un gestor del portapapeles la conserva más allá</translation>
    </message>
    <message>
        <source>stitch overlapping screenshots: what neighbours share, and bars that stay put, appear once; one strip, so --gap and --wrap do not apply</source>
        <translation>coser capturas de pantalla que se solapan: lo que comparten las vecinas, y las barras fijas, aparecen una vez; una sola tira, así que --gap y --wrap no se aplican</translation>
    </message>
    <message>
        <source>also join the paths listed in FILE, one a line, after those named; - reads standard input</source>
        <translation>unir también las rutas listadas en FILE, una por línea, tras las nombradas; - lee la entrada estándar</translation>
    </message>
    <message>
        <source>--files-from needs a file, or - for standard input</source>
        <translation>--files-from necesita un archivo, o - para la entrada estándar</translation>
    </message>
    <message>
        <source>the order of the pictures: none (as given, the default), name or natural (by file name, numbers by value: img2 before img10, then by folder) or mtime (oldest first)</source>
        <translation>el orden de las imágenes: none (tal como se dan, por defecto), name o natural (por nombre de archivo, números por valor: img2 antes de img10, luego por carpeta) o mtime (la más antigua primero)</translation>
    </message>
    <message>
        <source>--sort takes none, name, natural or mtime, not &apos;%1&apos;</source>
        <translation>--sort espera none, name, natural o mtime, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no progress bar (shown on standard error when it is a terminal)</source>
        <translation>sin barra de progreso (se muestra en la salida de error cuando es un terminal)</translation>
    </message>
    <message>
        <source>use N cores: convert N pictures at once, ahead of the one being placed, and encode the result on N threads; the result is the same for any N (default: one for each core, or CORVALITH_WORKERS)</source>
        <translation>usar N núcleos: convertir N imágenes a la vez, por delante de la que se coloca, y codificar el resultado en N hilos; el resultado es el mismo para cualquier N (por defecto: uno por núcleo, o CORVALITH_WORKERS)</translation>
    </message>
    <message>
        <source>%1 works only with --join</source>
        <translation>%1 solo funciona con --join</translation>
    </message>
    <message>
        <source>--quality applies to a JPEG or WebP result: -o NAME.jpg or -o NAME.webp</source>
        <translation>--quality se aplica a un resultado JPEG o WebP: -o NAME.jpg o -o NAME.webp</translation>
    </message>
    <message>
        <source>&apos;-&apos; names no picture; --files-from - reads paths from standard input</source>
        <translation>&apos;-&apos; no nombra ninguna imagen; --files-from - lee rutas de la entrada estándar</translation>
    </message>
    <message>
        <source>--join needs the files or folders to join</source>
        <translation>--join necesita los archivos o carpetas que unir</translation>
    </message>
    <message>
        <source>nothing to do</source>
        <translation>nada que hacer</translation>
    </message>
    <message>
        <source>--join, -h and -v stand first</source>
        <translation>--join, -h y -v van primero</translation>
    </message>
    <message>
        <source>Usage: corvalith [FILE|FOLDER...]</source>
        <translation>Uso: corvalith [FILE|FOLDER...]</translation>
    </message>
    <message>
        <source>Without --join, opens the window with the files in its list, in the given</source>
        <translation>Sin --join, abre la ventana con los archivos en su lista, en el orden</translation>
    </message>
    <message>
        <source>order; a folder adds the PNG files of its tree as &quot;Add All PNG File(s) In</source>
        <translation>dado; una carpeta añade los archivos PNG de su árbol como hace &quot;Añadir los PNG</translation>
    </message>
    <message>
        <source>Folder&quot; does.</source>
        <translation>de la carpeta&quot;.</translation>
    </message>
    <message>
        <source>With --join, joins them without a window, as Start Joining does, into joined.png</source>
        <translation>Con --join, las une sin ventana en joined.png, como &quot;Empezar a unir&quot;, e</translation>
    </message>
    <message>
        <source>and prints the path of every file written. Each input that failed is named on</source>
        <translation>imprime la ruta de cada archivo escrito. Cada entrada que falló se nombra en</translation>
    </message>
    <message>
        <source>standard error. Exit status: 0 all joined, 1 a result written but something</source>
        <translation>la salida de error. Código de salida: 0 todo unido, 1 resultado escrito pero</translation>
    </message>
    <message>
        <source>failed, 2 usage error (nothing written), 3 no result written.</source>
        <translation>algo falló, 2 error de uso (nada escrito), 3 ningún resultado escrito.</translation>
    </message>
    <message>
        <source>Options of --join:</source>
        <translation>Opciones de --join:</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>mostrar esta ayuda</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>mostrar la versión</translation>
    </message>
    <message>
        <source>See corvalith(1) for more.</source>
        <translation>Más en corvalith(1).</translation>
    </message>
    <message>
        <source>Try &apos;corvalith --help&apos; for more information.</source>
        <translation>Pruebe &apos;corvalith --help&apos; para más información.</translation>
    </message>
    <message>
        <source>-o %1: a result can be %2, not .%3</source>
        <translation>-o %1: un resultado puede ser %2, no .%3</translation>
    </message>
    <message>
        <source>with --stitch, the seam between PICTURE and the picture before it: its overlap in pixels of the pictures (when the one found is wrong or in doubt), or off to join the two as they are, their fixed bars once; may be given for several seams</source>
        <translation>con --stitch, la costura entre PICTURE y la imagen anterior: su solapamiento en píxeles de las imágenes (cuando el encontrado es erróneo o dudoso), u off para unir las dos tal cual, sus barras fijas una vez; puede darse para varias costuras</translation>
    </message>
    <message>
        <source>--seam needs PICTURE=PIXELS or PICTURE=off, not %1</source>
        <translation>--seam necesita PICTURE=PIXELS o PICTURE=off, no %1</translation>
    </message>
    <message>
        <source>replay a list saved by the window (FILE.corvalith): its pictures, then any named, with its options; the options given here override the list&apos;s</source>
        <translation>reproducir una lista guardada por la ventana (FILE.corvalith): sus imágenes, luego las nombradas, con sus opciones; las opciones dadas aquí prevalecen sobre las de la lista</translation>
    </message>
    <message>
        <source>add each new picture saved into FOLDER, once it is complete, in the order they arrive; Ctrl+C, or --idle, ends the watch and writes the result</source>
        <translation>añadir cada imagen nueva guardada en FOLDER, una vez completa, en el orden en que llegan; Ctrl+C, o --idle, termina la vigilancia y escribe el resultado</translation>
    </message>
    <message>
        <source>--watch needs a folder</source>
        <translation>--watch necesita una carpeta</translation>
    </message>
    <message>
        <source>with --watch: end the watch after SECONDS without a new picture (default: only Ctrl+C ends it)</source>
        <translation>con --watch: terminar la vigilancia tras SECONDS segundos sin imagen nueva (predeterminado: solo Ctrl+C la termina)</translation>
    </message>
    <message>
        <source>with --watch: take the pictures already in the folder first, oldest first</source>
        <translation>con --watch: tomar primero las imágenes que ya están en la carpeta, las más antiguas primero</translation>
    </message>
    <message>
        <source>--idle and --watch-existing go with --watch FOLDER</source>
        <translation>--idle y --watch-existing van con --watch FOLDER</translation>
    </message>
    <message>
        <source>--seam goes with --stitch (or a saved list that stitches)</source>
        <translation>--seam va con --stitch (o con una lista guardada que une capturas)</translation>
    </message>
</context>
<context>
    <name>ConsoleJoin</name>
    <message>
        <source>cannot read the list %1: %2</source>
        <translation>no se puede leer la lista %1: %2</translation>
    </message>
    <message>
        <source>on standard input</source>
        <translation>en la entrada estándar</translation>
    </message>
    <message>
        <source>--copy needs a display (DISPLAY or WAYLAND_DISPLAY) that can be reached: nothing was copied</source>
        <translation>--copy necesita una pantalla accesible (DISPLAY o WAYLAND_DISPLAY): no se copió nada</translation>
    </message>
    <message>
        <source>no result was written</source>
        <translation>no se escribió ningún resultado</translation>
    </message>
    <message>
        <source>the names of the results could not be written to standard output: %1</source>
        <translation>no se pudieron escribir los nombres de los resultados en la salida estándar: %1</translation>
    </message>
    <message>
        <source>--seam names %1, which does not follow another picture of the join</source>
        <translation>--seam nombra %1, que no sigue a otra imagen de la unión</translation>
    </message>
    <message>
        <source>cannot watch %1: %2</source>
        <translation>no se puede vigilar %1: %2</translation>
    </message>
    <message>
        <source>watching %1; Ctrl+C ends the watch and joins</source>
        <translation>vigilando %1; Ctrl+C termina la vigilancia y une</translation>
    </message>
    <message>
        <source>%1 added</source>
        <translation>%1 añadido</translation>
    </message>
    <message>
        <source>nothing to join: no picture arrived in %1</source>
        <translation>nada que unir: no llegó ninguna imagen a %1</translation>
    </message>
    <message>
        <source>nothing to join: the folders, lists or saved list named hold no pictures</source>
        <translation>nada que unir: las carpetas, listas o lista guardada indicadas no contienen imágenes</translation>
    </message>
</context>
<context>
    <name>ConverterReader</name>
    <message>
        <source>no working folder can be made (%1)</source>
        <translation>no se puede crear una carpeta de trabajo (%1)</translation>
    </message>
    <message>
        <source>the converter cannot be made ready (%1)</source>
        <translation>el conversor no se puede preparar (%1)</translation>
    </message>
    <message>
        <source>the converted picture cannot be read back</source>
        <translation>la imagen convertida no se puede volver a leer</translation>
    </message>
    <message>
        <source>the converter cannot be started (%1)</source>
        <translation>el conversor no se puede iniciar (%1)</translation>
    </message>
    <message>
        <source>the converter took longer than a minute</source>
        <translation>el conversor tardó más de un minuto</translation>
    </message>
    <message>
        <source>the converter failed</source>
        <translation>el conversor falló</translation>
    </message>
</context>
<context>
    <name>DesktopShell</name>
    <message>
        <source>xdg-open, which hands files to the desktop&apos;s programs, is not installed (package xdg-utils)</source>
        <translation>xdg-open, que pasa los archivos a los programas del escritorio, no está instalado (paquete xdg-utils)</translation>
    </message>
    <message>
        <source>xdg-open cannot be started: %1</source>
        <translation>xdg-open no se puede iniciar: %1</translation>
    </message>
    <message>
        <source>xdg-open ended with code %1</source>
        <translation>xdg-open terminó con el código %1</translation>
    </message>
</context>
<context>
    <name>DoneBox</name>
    <message>
        <source>Done.</source>
        <translation>Hecho.</translation>
    </message>
    <message>
        <source>

%1 of %2 pictures were joined; %3 left out.</source>
        <translation>

Se unieron %1 de %2 imágenes; quedaron fuera: %3.</translation>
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
        <translation>Escrito:
</translation>
    </message>
    <message>
        <source>Written in %1:
</source>
        <translation>Escrito en %1:
</translation>
    </message>
    <message>
        <source>%1 to %2 (%3 files)</source>
        <translation>%1 a %2 (%3 archivos)</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 no se puede abrir: %2</translation>
    </message>
    <message>
        <source>The folder of %1 cannot be shown: %2</source>
        <translation>La carpeta de %1 no se puede mostrar: %2</translation>
    </message>
</context>
<context>
    <name>FileSystem</name>
    <message>
        <source>its name is not valid UTF-8 text</source>
        <translation>su nombre no es texto UTF-8 válido</translation>
    </message>
    <message>
        <source>another file here reads the same, its name not valid UTF-8 text</source>
        <translation>otro archivo de aquí se lee igual, su nombre no es texto UTF-8 válido</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move bar to right and out of window to reveal full names.</source>
        <translation>Arrastre y suelte archivos aquí. Haga doble clic en un elemento para quitarlo. Mueva la barra a la derecha, fuera de la ventana, para ver los nombres completos.</translation>
    </message>
    <message>
        <source>PNG File(s)</source>
        <translation>Archivo(s) PNG</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Add PNG File(s)</source>
        <translation>Añadir archivos PNG</translation>
    </message>
    <message>
        <source>Add All PNG File(s) In Folder</source>
        <translation>Añadir los PNG de la carpeta</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Vaciar la lista</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Cargar ejemplos</translation>
    </message>
    <message>
        <source>Picture Formation</source>
        <translation>Disposición de las imágenes</translation>
    </message>
    <message>
        <source>Left and right (horizontal)</source>
        <translation>Izquierda y derecha (horizontal)</translation>
    </message>
    <message>
        <source>Up and down (vertical)</source>
        <translation>Arriba/abajo (vertical)</translation>
    </message>
    <message>
        <source>Layout…</source>
        <translation>Diseño…</translation>
    </message>
    <message>
        <source>Layout options</source>
        <translation>Opciones de diseño</translation>
    </message>
    <message>
        <source>Alignment, gaps, margin, background, common size and wrapping, with a preview</source>
        <translation>Alineación, separaciones, margen, fondo, tamaño común y ajuste, con vista previa</translation>
    </message>
    <message>
        <source>Join Images As..</source>
        <translation>Unir las imágenes en tamaño..</translation>
    </message>
    <message>
        <source>Full-sized</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Reduced-size:</source>
        <translation>Reducido:</translation>
    </message>
    <message>
        <source>Reduced size in per cent</source>
        <translation>Tamaño reducido en porcentaje</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>Guardar los resultados en esta carpeta</translation>
    </message>
    <message>
        <source>Choose the folder for the results</source>
        <translation>Elegir la carpeta de los resultados</translation>
    </message>
    <message>
        <source>Start Joining</source>
        <translation>Empezar a unir</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Barra de progreso</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>No se añadió ningún archivo.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>No se escribió nada.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>¿Quiere que el programa abra la carpeta donde están estos archivos de ejemplo (para verlos antes de trabajar con ellos)?</translation>
    </message>
    <message>
        <source>If the software does not produce results, make sure that the Qt 6 libraries it needs are installed (its Debian package brings them in) and that the output folder can be written. The package, the manual (man corvalith) and the README are at: </source>
        <translation>Si el programa no produce resultados, compruebe que las bibliotecas de Qt 6 que necesita están instaladas (su paquete Debian las trae) y que se puede escribir en la carpeta de salida. El paquete, el manual (man corvalith) y el README están en: </translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Questions? Please contact Team Tarvelkin at https://tarvelkin.org/contact</source>
        <translation><byte value="xd"/><byte value="xd"/>¿Preguntas? Contacte con el equipo Tarvelkin en https://tarvelkin.org/contact</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Seleccione una carpeta:</translation>
    </message>
</context>
<context>
    <name>FormFolderWatch</name>
    <message>
        <source>&amp;Watch Folder…</source>
        <translation>&amp;Vigilar carpeta…</translation>
    </message>
    <message>
        <source>Corvalith — watching %1</source>
        <translation>Corvalith — vigilando %1</translation>
    </message>
    <message>
        <source>Please select the folder to watch:</source>
        <translation>Seleccione la carpeta que vigilar:</translation>
    </message>
    <message>
        <source>%1 cannot be watched: %2</source>
        <translation>No se puede vigilar %1: %2</translation>
    </message>
    <message>
        <source>Stop &amp;Watching</source>
        <translation>Dejar de &amp;vigilar</translation>
    </message>
</context>
<context>
    <name>FormListCommands</name>
    <message>
        <source>The list stays as it is while the join runs. Please try again when it is done.</source>
        <translation>La lista se queda como está mientras se une. Inténtelo de nuevo cuando termine.</translation>
    </message>
    <message>
        <source>The result can be copied once the join is done.</source>
        <translation>El resultado se podrá copiar cuando termine la unión.</translation>
    </message>
</context>
<context>
    <name>FormProjects</name>
    <message>
        <source>&amp;Save List…</source>
        <translation>&amp;Guardar lista…</translation>
    </message>
    <message>
        <source>Open &amp;List…</source>
        <translation>Abrir &amp;lista…</translation>
    </message>
    <message>
        <source>Open Recen&amp;t</source>
        <translation>Abrir recien&amp;te</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Guardar lista</translation>
    </message>
    <message>
        <source>The list could not be saved as %1: %2</source>
        <translation>No se pudo guardar la lista como %1: %2</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Abrir lista</translation>
    </message>
</context>
<context>
    <name>JoinFailure</name>
    <message>
        <source>Batch %1: </source>
        <translation>Lote %1: </translation>
    </message>
    <message>
        <source>batch %1: </source>
        <translation>lote %1: </translation>
    </message>
    <message>
        <source>the converter could not be made ready: </source>
        <translation>no se pudo preparar el conversor: </translation>
    </message>
    <message>
        <source>the earlier result could not be removed: </source>
        <translation>no se pudo quitar el resultado anterior: </translation>
    </message>
    <message>
        <source>no output folder can be made there: </source>
        <translation>no se puede crear allí una carpeta de salida: </translation>
    </message>
    <message>
        <source>the result could not be written: </source>
        <translation>no se pudo escribir el resultado: </translation>
    </message>
    <message>
        <source>a working file could not be removed: </source>
        <translation>no se pudo quitar un archivo de trabajo: </translation>
    </message>
</context>
<context>
    <name>JoinRun</name>
    <message>
        <source>the converter took longer than %1 minutes</source>
        <translation>el conversor tardó más de %1 minutos</translation>
    </message>
    <message>
        <source>the converter failed (result %1)</source>
        <translation>el conversor falló (resultado %1)</translation>
    </message>
    <message>
        <source>cannot be written in</source>
        <translation>no admite escritura</translation>
    </message>
    <message>
        <source>the output folder %1 is read-only</source>
        <translation>la carpeta de salida %1 es de solo lectura</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written in: %2</source>
        <translation>no se puede escribir en la carpeta de salida %1: %2</translation>
    </message>
    <message>
        <source>cannot be placed</source>
        <translation>no se puede colocar</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>no se puede leer</translation>
    </message>
    <message>
        <source>cannot be converted</source>
        <translation>no se puede convertir</translation>
    </message>
    <message>
        <source>cannot be read as a picture</source>
        <translation>no se puede leer como imagen</translation>
    </message>
    <message>
        <source>the converter could not write %1: %2</source>
        <translation>el conversor no pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>%1 keeps no transparency: the transparent background of %2 was filled with the background colour %3.</source>
        <translation>%1 no conserva la transparencia: el fondo transparente de %2 se rellenó con el color de fondo %3.</translation>
    </message>
    <message>
        <source>The result is longer than its format takes (%1 px a side): it is cut into pages.</source>
        <translation>El resultado es más largo de lo que admite su formato (%1 px por lado): se corta en páginas.</translation>
    </message>
    <message>
        <source>the result is %1 px across, more than %2 takes (%3 px): choose another format, a smaller size or wrapping</source>
        <translation>el resultado mide %1 px de ancho, más de lo que admite %2 (%3 px): elija otro formato, un tamaño menor o un ajuste</translation>
    </message>
    <message>
        <source>%1 pages are more than can be numbered</source>
        <translation>%1 páginas son más de las que se pueden numerar</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist; typed with a final %2 it is made</source>
        <translation>la carpeta de salida %1 no existe; escrita con un %2 final, se crea</translation>
    </message>
    <message>
        <source>the result&apos;s name %1 is too long: at most %2 bytes</source>
        <translation>el nombre del resultado %1 es demasiado largo: como mucho %2 bytes</translation>
    </message>
</context>
<context>
    <name>JoinSeam</name>
    <message>
        <source>seam switched off; joined as they are</source>
        <translation>costura desactivada; unidas tal cual</translation>
    </message>
    <message>
        <source>no overlap found; joined as they are</source>
        <translation>no se encontró solapamiento; unidas tal cual</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
    <message>
        <source> fit equally; took </source>
        <translation> encajan igual; se tomó </translation>
    </message>
    <message>
        <source>, the run&apos;s usual step</source>
        <translation>, el paso habitual de la serie</translation>
    </message>
    <message>
        <source>, the one with the most in common</source>
        <translation>, el que más tiene en común</translation>
    </message>
    <message>
        <source>overlap of %1 rests on too little content to be sure</source>
        <translation>el solapamiento de %1 se basa en muy poco contenido para estar seguro</translation>
    </message>
    <message>
        <source>overlap of %1 taken, but %2 of its rows differ</source>
        <translation>se tomó un solapamiento de %1, pero %2 de sus filas difieren</translation>
    </message>
    <message>
        <source>overlap of %1 found with low confidence</source>
        <translation>solapamiento de %1 encontrado, poco seguro</translation>
    </message>
    <message>
        <source>the same shot twice; </source>
        <translation>la misma captura dos veces; </translation>
    </message>
    <message>
        <source> left out</source>
        <translation> queda fuera</translation>
    </message>
</context>
<context>
    <name>LayoutDialog</name>
    <message>
        <source>Layout</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>&amp;Layout</source>
        <translation>&amp;Diseño</translation>
    </message>
    <message>
        <source>&amp;Output</source>
        <translation>&amp;Salida</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>width</source>
        <translation>anchura</translation>
    </message>
    <message>
        <source>height</source>
        <translation>altura</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alineación</translation>
    </message>
    <message>
        <source>Gap between pictures</source>
        <translation>Separación entre imágenes</translation>
    </message>
    <message>
        <source>Margin around the result</source>
        <translation>Margen alrededor del resultado</translation>
    </message>
    <message>
        <source>0 (one strip)</source>
        <translation>0 (una tira)</translation>
    </message>
    <message>
        <source> pictures per column</source>
        <translation> imágenes por columna</translation>
    </message>
    <message>
        <source> pictures per row</source>
        <translation> imágenes por fila</translation>
    </message>
    <message>
        <source>Wrap after</source>
        <translation>Ajustar tras</translation>
    </message>
    <message>
        <source>&amp;Alignment:</source>
        <translation>&amp;Alineación:</translation>
    </message>
    <message>
        <source>&amp;Gap between pictures:</source>
        <translation>&amp;Separación entre imágenes:</translation>
    </message>
    <message>
        <source>&amp;Margin around the result:</source>
        <translation>&amp;Margen alrededor:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Fondo:</translation>
    </message>
    <message>
        <source>Common %1:</source>
        <translation>%1 común:</translation>
    </message>
    <message>
        <source>&amp;Wrap after:</source>
        <translation>A&amp;justar tras:</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>Choose the background colour</source>
        <translation>Elegir el color de fondo</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparente</translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation>Fondo transparente</translation>
    </message>
    <message>
        <source>None (each at its own size)</source>
        <translation>Ninguno (cada una a su tamaño)</translation>
    </message>
    <message>
        <source>The smallest</source>
        <translation>La más pequeña</translation>
    </message>
    <message>
        <source>The largest</source>
        <translation>La más grande</translation>
    </message>
    <message>
        <source>Pixels:</source>
        <translation>Píxeles:</translation>
    </message>
    <message>
        <source>Common %1</source>
        <translation>%1 común</translation>
    </message>
    <message>
        <source>Common %1 in pixels</source>
        <translation>%1 común en píxeles</translation>
    </message>
    <message>
        <source>Restore &amp;Defaults</source>
        <translation>Restablecer &amp;predeterminados</translation>
    </message>
    <message>
        <source>Cut into &amp;pages of at most</source>
        <translation>Cortar en &amp;páginas de como mucho</translation>
    </message>
    <message>
        <source>Cut into pages</source>
        <translation>Cortar en páginas</translation>
    </message>
    <message>
        <source>Longest page in pixels</source>
        <translation>Página más larga en píxeles</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>JPEG: 1 (smallest file) to 100 (best picture), by default 90.
WebP: Lossless keeps every pixel; 1 to 100 makes a smaller, lossy file.</source>
        <translation>JPEG: 1 (archivo más pequeño) a 100 (mejor imagen), 90 por defecto.
WebP: Sin pérdida conserva cada píxel; 1 a 100 da un archivo más pequeño, con pérdida.</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Formato:</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Calidad:</translation>
    </message>
    <message>
        <source>Keep the pictures&apos; wide gamut</source>
        <translation>Conservar la gama amplia de las imágenes</translation>
    </message>
    <message>
        <source>Always sRGB</source>
        <translation>Siempre sRGB</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>When every picture is in the same wide-gamut colour space (Display P3, Adobe RGB, ...), the result keeps it and carries its profile.
Pictures in sRGB, without any colour description or in different spaces give an sRGB result either way.</source>
        <translation>Cuando todas las imágenes están en el mismo espacio de color de gama amplia (Display P3, Adobe RGB, ...), el resultado lo conserva y lleva su perfil.
Las imágenes en sRGB, sin ninguna descripción de color o en espacios distintos dan un resultado sRGB en cualquier caso.</translation>
    </message>
    <message>
        <source>Colo&amp;urs:</source>
        <translation>C&amp;olores:</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Sin pérdida</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Por defecto</translation>
    </message>
    <message>
        <source>&amp;Stitch overlapping screenshots</source>
        <translation>&amp;Coser capturas que se solapan</translation>
    </message>
    <message>
        <source>Stitch overlapping screenshots</source>
        <translation>Coser capturas que se solapan</translation>
    </message>
    <message>
        <source>What neighbours share, and bars that stay put, appear once. Click a seam in the preview to look at it at full size and set its overlap; Ctrl+click joins that pair as it is.</source>
        <translation>Lo que comparten las vecinas, y las barras fijas, aparece una vez. Un clic en una unión de la vista previa la muestra a tamaño completo para fijar su solapamiento; Ctrl+clic une ese par tal como está.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>File name without extension</source>
        <translation>Nombre sin extensión</translation>
    </message>
    <message>
        <source>Number in the list</source>
        <translation>Número en la lista</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Patrón:</translation>
    </message>
    <message>
        <source>Caption under each picture</source>
        <translation>Pie bajo cada imagen</translation>
    </message>
    <message>
        <source>Caption pattern</source>
        <translation>Patrón del pie</translation>
    </message>
    <message>
        <source>%f file name, %n without extension, %i number in the list, %w and %h size in pixels, %% a percent sign</source>
        <translation>%f nombre de archivo, %n sin extensión, %i número en la lista, %w y %h tamaño en píxeles, %% un signo de porcentaje</translation>
    </message>
    <message>
        <source>Caption size in pixels</source>
        <translation>Tamaño del pie en píxeles</translation>
    </message>
    <message>
        <source>Colour…</source>
        <translation>Color…</translation>
    </message>
    <message>
        <source>Choose the caption colour</source>
        <translation>Elegir el color del pie</translation>
    </message>
    <message>
        <source>Border width</source>
        <translation>Anchura del borde</translation>
    </message>
    <message>
        <source>Choose the border colour</source>
        <translation>Elegir el color del borde</translation>
    </message>
    <message>
        <source>Corner radius</source>
        <translation>Radio de las esquinas</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source>&amp;Caption under each picture:</source>
        <translation>&amp;Pie bajo cada imagen:</translation>
    </message>
    <message>
        <source>Caption &amp;size:</source>
        <translation>&amp;Tamaño del pie:</translation>
    </message>
    <message>
        <source>&amp;Border:</source>
        <translation>&amp;Borde:</translation>
    </message>
    <message>
        <source>&amp;Rounded corners:</source>
        <translation>Esquinas &amp;redondeadas:</translation>
    </message>
    <message>
        <source>S&amp;hadow:</source>
        <translation>Som&amp;bra:</translation>
    </message>
    <message>
        <source>&amp;Captions and frames</source>
        <translation>&amp;Pies y marcos</translation>
    </message>
    <message>
        <source>Caption colour</source>
        <translation>Color del pie</translation>
    </message>
    <message>
        <source>Border colour</source>
        <translation>Color del borde</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>No se añadió ningún archivo.</translation>
    </message>
    <message>
        <source>The result would be too large to make.</source>
        <translation>El resultado sería demasiado grande.</translation>
    </message>
    <message>
        <source>Result: %1 × %2 pixels</source>
        <translation>Resultado: %1 × %2 píxeles</translation>
    </message>
    <message>
        <source>, 1 file (joined.%1)</source>
        <translation>, 1 archivo (joined.%1)</translation>
    </message>
    <message>
        <source>Result: %1 files (%2 to %3), the largest %4 × %5 pixels</source>
        <translation>Resultado: %1 archivos (%2 a %3), el mayor %4 × %5 píxeles</translation>
    </message>
    <message>
        <source>Result: 1 file (%1), %2 × %3 pixels, wider than the limit</source>
        <translation>Resultado: 1 archivo (%1), %2 × %3 píxeles, más ancho que el límite</translation>
    </message>
    <message>
        <source>Reading picture sizes: %1 of %2…</source>
        <translation>Leyendo tamaños de imagen: %1 de %2…</translation>
    </message>
    <message>
        <source>  (%1 of the files cannot be read as pictures and are left out)</source>
        <translation>  (%1 de los archivos no se pueden leer como imágenes y quedan fuera)</translation>
    </message>
    <message>
        <source>, cut into about %1 pages of at most %2 px (joined-1.%4 to joined-%3.%4)</source>
        <translation>, cortado en unas %1 páginas de como mucho %2 px (joined-1.%4 a joined-%3.%4)</translation>
    </message>
    <message>
        <source>&amp;Join every</source>
        <translation>&amp;Unir cada</translation>
    </message>
    <message>
        <source>Join in batches</source>
        <translation>Unir por lotes</translation>
    </message>
    <message>
        <source> pictures into a result of its own</source>
        <translation> imágenes en un resultado propio</translation>
    </message>
    <message>
        <source>Pictures in each batch</source>
        <translation>Imágenes en cada lote</translation>
    </message>
    <message>
        <source>Batches:</source>
        <translation>Lotes:</translation>
    </message>
    <message>
        <source>1 result (%1): %2 × %3 pixels</source>
        <translation>1 resultado (%1): %2 × %3 píxeles</translation>
    </message>
    <message>
        <source>%1 results (%2 to %3); the first, shown: %4 × %5 pixels</source>
        <translation>%1 resultados (%2 a %3); el primero, mostrado: %4 × %5 píxeles</translation>
    </message>
    <message>
        <source>, in %1 part files (joined-001-1.%2, ...)</source>
        <translation>, en %1 archivos de partes (joined-001-1.%2, ...)</translation>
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
        <translation>Vista previa de la imagen unida</translation>
    </message>
    <message>
        <source>off: joined as they are</source>
        <translation>desactivado: unidas tal cual</translation>
    </message>
    <message>
        <source>comparing…</source>
        <translation>comparando…</translation>
    </message>
    <message>
        <source>no overlap found</source>
        <translation>no se encontró solapamiento</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>the same shot; left out</source>
        <translation>la misma captura; queda fuera</translation>
    </message>
    <message>
        <source>%1 px, in doubt</source>
        <translation>%1 px, dudoso</translation>
    </message>
    <message>
        <source>%1 px, set</source>
        <translation>%1 px, fijado</translation>
    </message>
</context>
<context>
    <name>ListContextMenu</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>R&amp;edo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>Ordenar por &amp;nombre</translation>
    </message>
    <message>
        <source>Sort by &amp;Date Modified</source>
        <translation>Ordenar por &amp;fecha de modificación</translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation>&amp;Invertir el orden</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Mostrar en la &amp;carpeta</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Deshacer: %1</translation>
    </message>
    <message>
        <source>R&amp;edo %1</source>
        <translation>&amp;Rehacer: %1</translation>
    </message>
    <message>
        <source>&amp;Copy Last Result</source>
        <translation>Co&amp;piar el último resultado</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Ordenar por nombre</translation>
    </message>
    <message>
        <source>Sort by Date Modified</source>
        <translation>Ordenar por fecha de modificación</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>Invertir el orden</translation>
    </message>
</context>
<context>
    <name>ListHistory</name>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Vaciar la lista</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Abrir lista</translation>
    </message>
</context>
<context>
    <name>NumberedSteps</name>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Please email screenshot of this message to </source>
        <translation><byte value="xd"/><byte value="xd"/>Envíe una captura de pantalla de este mensaje a </translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Error de la aplicación</translation>
    </message>
</context>
<context>
    <name>PictureInfoReader</name>
    <message>
        <source>This is not a file.</source>
        <translation>No es un archivo.</translation>
    </message>
    <message>
        <source>No preview: the picture is too large.</source>
        <translation>Sin vista previa: la imagen es demasiado grande.</translation>
    </message>
    <message>
        <source>The picture cannot be read: %1.</source>
        <translation>La imagen no se puede leer: %1.</translation>
    </message>
    <message>
        <source>The file is missing: it cannot be found.</source>
        <translation>Falta el archivo: no se encuentra.</translation>
    </message>
</context>
<context>
    <name>PlatformError</name>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Llamada a procedimiento o argumento no válidos</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Desbordamiento</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Subíndice fuera del intervalo</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>División por cero</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Archivo no encontrado</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disco lleno</translation>
    </message>
    <message>
        <source>File already open</source>
        <translation>El archivo ya está abierto</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permiso denegado</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Error de acceso a la ruta o al archivo</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Ruta no encontrada</translation>
    </message>
    <message>
        <source>Resource not found</source>
        <translation>Recurso no encontrado</translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation>Imagen no válida</translation>
    </message>
    <message>
        <source>Index out of bounds</source>
        <translation>Índice fuera de los límites</translation>
    </message>
    <message>
        <source>Application-defined or object-defined error</source>
        <translation>Error definido por la aplicación o por el objeto</translation>
    </message>
    <message>
        <source>Bad file name or number</source>
        <translation>Nombre o número de archivo incorrecto</translation>
    </message>
</context>
<context>
    <name>ProjectDocument</name>
    <message>
        <source>Corvalith lists (%1)|%2|</source>
        <translation>Listas de Corvalith (%1)|%2|</translation>
    </message>
    <message>
        <source>it is damaged: %1 at byte %2</source>
        <translation>está dañada: %1 en el byte %2</translation>
    </message>
    <message>
        <source>it is not a Corvalith list</source>
        <translation>no es una lista de Corvalith</translation>
    </message>
    <message>
        <source>it is damaged: its version is missing or not a whole number</source>
        <translation>está dañada: falta su versión o no es un número entero</translation>
    </message>
    <message>
        <source>it is damaged: its pictures are not a list of file names</source>
        <translation>está dañada: sus imágenes no son una lista de nombres de archivo</translation>
    </message>
    <message>
        <source>%1 was saved by a newer Corvalith (list version %2; this one reads version %3). These parts were not understood and were left at their defaults: %4.</source>
        <translation>%1 se guardó con un Corvalith más reciente (versión de lista %2; este lee la versión %3). Estas partes no se entendieron y quedaron con sus valores predeterminados: %4.</translation>
    </message>
    <message>
        <source>%1: these parts were not understood and were left at their defaults: %2.</source>
        <translation>%1: estas partes no se entendieron y quedaron con sus valores predeterminados: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>it is too large to be a list</source>
        <translation>es demasiado grande para ser una lista</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2.</source>
        <translation>No se puede abrir %1: %2.</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Mostrar en la &amp;carpeta</translation>
    </message>
</context>
<context>
    <name>ResultClipboard</name>
    <message>
        <source>There is no result to copy: join pictures first.</source>
        <translation>No hay ningún resultado que copiar: una primero algunas imágenes.</translation>
    </message>
    <message>
        <source>The last join wrote %1 files; only a single result can be copied. Nothing was copied.</source>
        <translation>La última unión escribió %1 archivos; solo se puede copiar un único resultado. No se copió nada.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2. Nothing was copied.</source>
        <translation>%1 no se puede leer: %2. No se copió nada.</translation>
    </message>
    <message>
        <source>%1 is %2 × %3 pixels, more than a clipboard should carry (%4 megapixels). Nothing was copied.</source>
        <translation>%1 tiene %2 × %3 píxeles, más de lo que debería llevar un portapapeles (%4 megapíxeles). No se copió nada.</translation>
    </message>
    <message>
        <source>%1 cannot be read any more. Nothing was copied.</source>
        <translation>%1 ya no se puede leer. No se copió nada.</translation>
    </message>
    <message>
        <source>There is no display, so no clipboard. Nothing was copied.</source>
        <translation>No hay pantalla, así que no hay portapapeles. No se copió nada.</translation>
    </message>
    <message>
        <source>%1 (%2 × %3 pixels) is on the clipboard.</source>
        <translation>%1 (%2 × %3 píxeles) está en el portapapeles.</translation>
    </message>
</context>
<context>
    <name>RowTooltips</name>
    <message>
        <source>Reading...</source>
        <translation>Leyendo...</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 píxeles</translation>
    </message>
    <message>
        <source> (%1 bytes)</source>
        <translation> (%1 bytes)</translation>
    </message>
    <message>
        <source>Modified %1</source>
        <translation>Modificado el %1</translation>
    </message>
</context>
<context>
    <name>SeamViewer</name>
    <message>
        <source>Seam: %1 and %2</source>
        <translation>Unión: %1 y %2</translation>
    </message>
    <message>
        <source>Shifts that fit</source>
        <translation>Desplazamientos que encajan</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>ninguno encontrado</translation>
    </message>
    <message>
        <source>typed</source>
        <translation>escrito</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Overlap in pixels</source>
        <translation>Solapamiento en píxeles</translation>
    </message>
    <message>
        <source>&amp;Blend the two pictures</source>
        <translation>&amp;Fundir las dos imágenes</translation>
    </message>
    <message>
        <source>&amp;Join as they are</source>
        <translation>&amp;Unir tal como están</translation>
    </message>
    <message>
        <source>&amp;Shifts that fit:</source>
        <translation>&amp;Desplazamientos que encajan:</translation>
    </message>
    <message>
        <source>&amp;Overlap:</source>
        <translation>&amp;Solapamiento:</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Hide this at next startup</source>
        <translation>Ocultar en el próximo inicio</translation>
    </message>
</context>
</TS>
