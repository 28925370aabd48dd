// Cost of rendering labels: a warm renderer (faces and glyphs cached, as while a screen is
// built) and a cold one (fontconfig set-up and first loads included).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/Application.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"

namespace {

eng::TextStyle popupLine(float size, float width) {
    eng::TextStyle s;
    s.fontName = "Aparajita";
    s.fontSize = size;
    s.dimensions = eng::Size(width, 0);
    return s;
}

void BM_WarmLabel(benchmark::State& state, const char* text) {
    eng::TextStyle style = popupLine(70, 700);
    eng::renderText(text, style);  // loads the faces once
    for (auto _ : state) benchmark::DoNotOptimize(eng::renderText(text, style));
}
BENCHMARK_CAPTURE(BM_WarmLabel, english, "Search the Room to find the First Clue !");
BENCHMARK_CAPTURE(BM_WarmLabel, arabic, "ابحث في الغرفة عن الدليل الأول!");
BENCHMARK_CAPTURE(BM_WarmLabel, hindi, "पहला सुराग खोजने के लिए कमरे की तलाशी लें!");
BENCHMARK_CAPTURE(BM_WarmLabel, japanese, "部屋を探して最初の手がかりを見つけよう！");

// The title with its shadow, at the sizes wrapText steps through.
void BM_TitleWithShadow(benchmark::State& state) {
    eng::TextStyle style = popupLine(float(state.range(0)), 800);
    style.shadow = true;
    style.shadowOffset = eng::Vec2(4, 4);
    style.shadowOpacity = 150 / 255.0f;
    style.shadowBlur = float(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(eng::renderText("tiara dash", style));
}
BENCHMARK(BM_TitleWithShadow)->Args({95, 0})->Args({70, 0})->Args({95, 4});

void BM_ColdFirstLabel(benchmark::State& state) {
    for (auto _ : state) {
        eng::FontLibrary fonts;
        fonts.setSubstitutes(eng::applicationSettings().fontSubstitutes);
        eng::TextRenderer renderer(fonts);
        benchmark::DoNotOptimize(renderer.render("Hooray.!", popupLine(110, 0)));
    }
}
BENCHMARK(BM_ColdFirstLabel)->Unit(benchmark::kMillisecond);

}  // namespace

// The game's font stand-ins, as its launch gives them.
int main(int argc, char** argv) {
    eng::FontLibrary::shared().setSubstitutes(eng::applicationSettings().fontSubstitutes);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
