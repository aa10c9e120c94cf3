#include "scrolling.h"

#include "core/experiment.h"
#include "devices/device.h"

#include <algorithm>

namespace ampera {

CScrollState InitialScroll(int clientWidth, int clientHeight) {
    CScrollState state;
    state.vertical = {0, clientHeight / 3, clientHeight / 4, 0};
    state.horizontal = {0, clientWidth / 8, clientWidth / 10, 0};
    return state;
}

namespace {

int RawStep(const CScrollBar& bar, int code, int trackPos, bool horizontal) {
    const int page = horizontal ? 8 : 4;
    switch (code) {
    case SCROLL_LINE_UP:
        return -1;
    case SCROLL_LINE_DOWN:
        return 1;
    case SCROLL_PAGE_UP:
        return -page;
    case SCROLL_PAGE_DOWN:
        return page;
    case SCROLL_THUMB_TRACK:
        return trackPos - bar.pos;
    case SCROLL_TOP:
        return -bar.pos;
    case SCROLL_BOTTOM:
        return bar.max - bar.pos;
    default:
        return 0;
    }
}

} // namespace

int ApplyScroll(CScrollBar& bar, int code, int trackPos, bool horizontal) {
    // The page has to stay inside the range, so the last position is
    // maximum - page. The board moves with every change of the position (a
    // step past the end goes exactly to the end), so the position always
    // says how far the board has been shifted.
    const int last = std::max(bar.min, bar.max - bar.page);
    const int target = std::clamp(bar.pos + RawStep(bar, code, trackPos, horizontal), bar.min, last);
    const int step = target - bar.pos;
    bar.pos = target;
    return step;
}

void ShiftBoard(CExperiment& experiment, int horizontalSteps, int verticalSteps) {
    if (horizontalSteps == 0 && verticalSteps == 0) return;
    const int dx = -kHorizontalStepPixels * horizontalSteps;
    const int dy = -kVerticalStepPixels * verticalSteps;
    const auto fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    experiment.m_boardState.outlines.clear();
    experiment.m_boardState.shiftX += dx;
    experiment.m_boardState.shiftY += dy;
    for (CComponent* object : experiment.Nodes()) {
        auto* node = static_cast<CNode*>(object);
        node->SetPosition(node->m_x + dx, node->m_y + dy);
    }
    for (CComponent* object : experiment.Devices()) {
        auto* device = dynamic_cast<CDevice*>(object);
        if (!device) continue;
        float left, top, right, bottom;
        device->GetRegion(left, top, right, bottom);
        device->SetRegion(left + fx, top + fy, right + fx, bottom + fy);
    }
    for (CComponent* object : experiment.Wires()) {
        auto* wire = static_cast<CWire*>(object);
        for (CPoint& point : wire->m_points) {
            point.x += dx;
            point.y += dy;
        }
        wire->RebuildLines();
    }
}

CWindowRect LimitWindowSize(CWindowRect rect) {
    rect.width = std::min(rect.width, kMaxWindowWidth);
    rect.height = std::min(rect.height, kMaxWindowHeight);
    return rect;
}

CWindowRect MaximisedRect(int screenWidth, int screenHeight) {
    if (screenWidth / 2 >= kMaxWindowWidth / 2 && screenHeight / 2 >= kMaxWindowHeight / 2)
        return {screenWidth / 2 - kMaxWindowWidth / 2, screenHeight / 2 - kMaxWindowHeight / 2,
                kMaxWindowWidth, kMaxWindowHeight};
    return {0, 0, screenWidth, screenHeight};
}

CWindowRect DeviceBarRect(const CWindowRect& screen, const CWindowRect& window, const CWindowRect& board,
                          int barWidth, int barHeight, int noticeHeight) {
    const int screenRight = screen.left + screen.width;
    const int screenBottom = screen.top + screen.height;
    CWindowRect bar{0, board.top, barWidth, barHeight};
    // How high the bar may go to show its lower end: beside the window up to
    // the screen's top, over the board no higher than below the notice line.
    int highest = screen.top;
    if (window.left + window.width + barWidth <= screenRight) {
        bar.left = window.left + window.width;
    } else if (window.left - barWidth >= screen.left) {
        bar.left = window.left - barWidth;
    } else {
        bar.left = std::max(board.left, board.left + board.width - barWidth);
        bar.top = highest = board.top + noticeHeight;
    }
    bar.top = std::max(highest, std::min(bar.top, screenBottom - barHeight));
    return bar;
}

bool Overlap(const CWindowRect& a, const CWindowRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

CWindowRect ToolWindowRect(const CToolWindowScene& scene, int width, int height) {
    const CWindowRect& screen = scene.screen;
    const CWindowRect& window = scene.window;
    const CWindowRect& board = scene.board;
    const int screenRight = screen.left + screen.width;
    const int screenBottom = screen.top + screen.height;
    const int boardRight = board.left + board.width;
    const int belowNotice = board.top + scene.noticeHeight;
    // What the window must not cover, and then also what it had better not.
    std::vector<CWindowRect> hard = scene.windows;
    if (scene.device) hard.push_back(*scene.device);
    std::vector<CWindowRect> soft = hard;
    soft.insert(soft.end(), scene.devices.begin(), scene.devices.end());
    // Kept on the screen vertically, never higher than `highest`.
    const auto atTop = [&](int left, int top, int highest) {
        return CWindowRect{left, std::max(highest, std::min(top, screenBottom - height)), width, height};
    };
    const auto blocker = [](const CWindowRect& r,
                            const std::vector<CWindowRect>& obstacles) -> const CWindowRect* {
        for (const CWindowRect& o : obstacles)
            if (Overlap(r, o)) return &o;
        return nullptr;
    };

    // Beside the window: slid outwards past what is already there.
    CWindowRect right = atTop(window.left + window.width, board.top, screen.top);
    while (const CWindowRect* o = blocker(right, hard))
        right.left = o->left + o->width;
    if (right.left + width <= screenRight) return right;
    CWindowRect left = atTop(window.left - width, board.top, screen.top);
    while (const CWindowRect* o = blocker(left, hard))
        left.left = o->left - width;
    if (left.left >= screen.left) return left;

    // Over the board, from its right edge leftwards, at its top or bottom.
    const CWindowRect edge = atTop(std::max(board.left, boardRight - width), belowNotice, belowNotice);
    const int bottom = std::max(edge.top, std::min(board.top + board.height, screenBottom) - height);
    for (const std::vector<CWindowRect>* obstacles : {&soft, &hard}) {
        for (const int top : {edge.top, bottom}) {
            CWindowRect inside{boardRight - width, top, width, height};
            while (const CWindowRect* o = blocker(inside, *obstacles))
                inside.left = o->left - width;
            if (inside.left >= board.left) return inside;
        }
    }
    if (!scene.device) return edge;
    const CWindowRect& device = *scene.device;
    const CWindowRect below{edge.left, device.top + device.height, width, height};
    if (below.top + height <= screenBottom && !blocker(below, hard)) return below;
    // Nothing on the board leaves the device clear: beside it anywhere on
    // the screen, over a tool window if need be, covering as little of the
    // device as the screen allows.
    const auto onScreen = [&](int l, int t) {
        return CWindowRect{std::clamp(l, screen.left, std::max(screen.left, screenRight - width)),
                           std::clamp(t, screen.top, std::max(screen.top, screenBottom - height)), width,
                           height};
    };
    const auto covered = [&](const CWindowRect& r) {
        const long long w =
            std::min(r.left + r.width, device.left + device.width) - std::max(r.left, device.left);
        const long long h =
            std::min(r.top + r.height, device.top + device.height) - std::max(r.top, device.top);
        return w > 0 && h > 0 ? w * h : 0;
    };
    CWindowRect best = edge;
    for (const CWindowRect& r :
         {onScreen(device.left + device.width, edge.top), onScreen(device.left - width, edge.top),
          onScreen(edge.left, device.top - height), onScreen(edge.left, device.top + device.height)})
        if (covered(r) < covered(best)) best = r;
    return best;
}

std::string DisplayFileName(const std::string& path) {
    if (path.empty()) return kUntitledName;
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WindowTitle(const std::string& path) {
    return "Ampera [" + DisplayFileName(path) + "]";
}

} // namespace ampera
