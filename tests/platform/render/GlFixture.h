// GlFixture: a small hidden window on the offscreen driver with a renderer, for drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input/Screen.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

class GlFixture {
public:
    bool Open(int width, int height, GlRequest gl = GlRequest::Any) {
        // Opening a window sets the screen's size and rate; Close puts them back.
        m_screenW = Screen::Width();
        m_screenH = Screen::Height();
        m_refresh = Screen::RefreshRate();
        m_opened = true;
        WindowOptions o;
        o.width = width;
        o.height = height;
        o.visibility = WindowVisibility::Hidden;
        o.vsync = VSync::Off;
        o.gl = gl;
        WindowResult w = Window::Create(o);
        if (!w) return false;
        window = std::move(w.window);
        RendererResult r = Renderer::Create(*window);
        if (!r) return false;
        renderer = std::move(r.renderer);
        return true;
    }
    void Close() {
        TextureCache::Instance().Clear();
        MaterialLibrary::Instance().Clear();
        renderer.reset();
        window.reset();
        if (m_opened) {
            Screen::SetSize(m_screenW, m_screenH);
            Screen::SetRefreshRate(m_refresh);
            m_opened = false;
        }
    }
    ~GlFixture() { Close(); }

    // The pixel at (x, y) counted from the top-left, as in the picture files.
    std::array<int, 3> Pixel(int x, int y) {
        if (pixels.empty()) Read();
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    void Read() { renderer->ReadPixels(pixels, width, height); }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;

private:
    int m_screenW = 0;
    int m_screenH = 0;
    int m_refresh = 60;
    bool m_opened = false;
};
