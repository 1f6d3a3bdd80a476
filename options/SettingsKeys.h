#pragma once

#include <QLatin1StringView>

// Every settings key the program uses, with the application and section that hold them.
struct SettingsKeys {
    static constexpr QLatin1StringView AppName{"Tarvelkin"};
    static constexpr QLatin1StringView Section{"Corvalith"};

    static constexpr QLatin1StringView Option1{"Option1"};     // layout: left and right
    static constexpr QLatin1StringView Option2{"Option2"};     // layout: up and down
    static constexpr QLatin1StringView Option6{"Option6"};     // size: full-sized
    static constexpr QLatin1StringView Option7{"Option7"};     // size: reduced
    static constexpr QLatin1StringView Slider2{"Slider2"};     // reduction in per cent
    static constexpr QLatin1StringView Text1{"Text1"};         // output folder text
    static constexpr QLatin1StringView ShowAgain{"ShowAgain"}; // "1" hides the splash
    static constexpr QLatin1StringView AddFolder{"AddFolder"}; // where Add PNG File(s) last picked
    static constexpr QLatin1StringView AddFilter{"AddFilter"}; // its filter then: 0 PNG, 1 all supported
    // The saved lists opened or saved last, newest first: a JSON array of full paths.
    static constexpr QLatin1StringView RecentLists{"RecentLists"};

    // The layout beyond the direction and the reduction (LayoutOptions gives each one's words and range,
    // LayoutSettings maps them).
    static constexpr QLatin1StringView Align{"Align"};                       // start|center|end
    static constexpr QLatin1StringView Gap{"Gap"};                           // pixels between pictures
    static constexpr QLatin1StringView Margin{"Margin"};                     // pixels around the result
    static constexpr QLatin1StringView Background{"Background"};             // #RRGGBB|transparent
    static constexpr QLatin1StringView CommonSize{"CommonSize"};             // none|smallest|largest|pixels
    static constexpr QLatin1StringView CommonSizePixels{"CommonSizePixels"}; // the side for "pixels"
    static constexpr QLatin1StringView WrapAfter{"WrapAfter"};               // pictures per row; 0: one strip
    static constexpr QLatin1StringView Caption{"Caption"};                   // none|name|stem|number|pattern
    static constexpr QLatin1StringView CaptionPattern{"CaptionPattern"};     // %f %n %i %w %h %%
    static constexpr QLatin1StringView CaptionSize{"CaptionSize"};           // caption text, pixels
    static constexpr QLatin1StringView CaptionColour{"CaptionColour"};       // #RRGGBB
    static constexpr QLatin1StringView Border{"Border"};                     // frame width, pixels
    static constexpr QLatin1StringView BorderColour{"BorderColour"};         // #RRGGBB
    static constexpr QLatin1StringView CornerRadius{"CornerRadius"};         // pixels
    static constexpr QLatin1StringView Shadow{"Shadow"};                     // offset and blur, pixels
    // How the result is written (OutputOptions, mapped by OutputSettings).
    static constexpr QLatin1StringView BatchSize{"BatchSize"};       // pictures per result; 0: off
    static constexpr QLatin1StringView OutputFormat{"OutputFormat"}; // png|jpeg|webp
    static constexpr QLatin1StringView Quality{"Quality"}; // 1-100 for JPEG and WebP; 0: the format's default
    static constexpr QLatin1StringView PageLength{"PageLength"}; // longest page, pixels; 0: one file
    // Stitching (StitchOptions, mapped by StitchSettings).
    static constexpr QLatin1StringView Stitch{"Stitch"}; // True|False: overlaps kept once
};
