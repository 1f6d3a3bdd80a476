/*
 * Serves resource bytes from arrays linked into the program when the build defines them, matched
 * by numeric id and the type "CUSTOM". Any other request, or a linked array of size zero, ends in
 * a PlatformError that names the type and the id.
 */
#include "Resources.h"

#include "PlatformError.h"

#include <cstddef>

#ifdef CORVALITH_EMBEDDED_CONVERTER
// Generated at build time from the converter program (cmake/EmbedFile.cmake).
extern "C" const char corvalithEmbeddedConverter[];
extern "C" const std::size_t corvalithEmbeddedConverterSize;
#endif
#ifdef CORVALITH_EMBEDDED_CONVERTER_TWIN
extern "C" const char corvalithEmbeddedConverterTwin[];
extern "C" const std::size_t corvalithEmbeddedConverterTwinSize;
#endif

QByteArray Resources::LoadResData(int id, const QString& type) {
#ifdef CORVALITH_EMBEDDED_CONVERTER
    // QByteArray::fromRawData wraps the static array without copying, so the returned bytes stay
    // valid for the life of the program.
    if (id == 101 && type == QLatin1String("CUSTOM") && corvalithEmbeddedConverterSize > 0)
        return QByteArray::fromRawData(corvalithEmbeddedConverter,
                                       static_cast<qsizetype>(corvalithEmbeddedConverterSize));
#endif
#ifdef CORVALITH_EMBEDDED_CONVERTER_TWIN
    if (id == 102 && type == QLatin1String("CUSTOM") && corvalithEmbeddedConverterTwinSize > 0)
        return QByteArray::fromRawData(corvalithEmbeddedConverterTwin,
                                       static_cast<qsizetype>(corvalithEmbeddedConverterTwinSize));
#endif
    // The message is the type, a space and the id, e.g. "CUSTOM 103".
    throw PlatformError(PlatformError::ResourceNotFound, type + QLatin1Char(' ') + QString::number(id));
}
