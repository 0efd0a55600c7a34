#pragma once
// The ten-band graph of the equalizer page: one grey track per band with a
// coloured level bar and a round handle. A band's handle sits at a position
// 3..43 in units of 1 dB from the top; 23 is 0 dB, so a band's level is
// 23 - position. A left press on a track (or near its handle) moves the handle
// there, a drag follows the mouse within the tracks' height, and the release
// reports the band's new level. GUI thread only.
#include "core/profile_layouts.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <array>

class EqualizerBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor)
    Q_PROPERTY(QColor bgColor READ bgColor WRITE setBgColor)
public:
    static constexpr int kBands = kv_profile::kEqBands;
    static constexpr int kHandle = 16;
    static constexpr int kBarWidth = 8;
    static constexpr float kOutline = 1.5f;
    static constexpr int kZeroPosition = 23;
    static constexpr int kTopPosition = 3;
    static constexpr int kBottomPosition = 43;

    explicit EqualizerBar(QWidget *parent = nullptr);

    // Lays the geometry out for the current size and puts every band at 0 dB.
    void init();
    // Shows ten levels in dB (callers keep them within -20..20).
    void setBandValues(const kv_profile::EqBands &values);
    kv_profile::EqBands bandValues() const;
    int bandCount() const { return kBands; }
    void setDragEnabled(bool on) { m_enabled = on; }
    bool isDragEnabled() const { return m_enabled; }

    QColor primaryColor() const { return m_primary; }
    void setPrimaryColor(const QColor &c);
    QColor bgColor() const { return m_bg; }
    void setBgColor(const QColor &c);

    QRectF track(int band) const { return m_tracks[band]; }
    QPointF handlePoint(int band) const { return m_handles[band]; }
    float unit() const { return m_unit; }

signals:
    void onValueChange(int band, int db);
    void onViewCreated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void moveBand(int band, int position);
    int positionAt(qreal y) const;

    float m_grid = 0;
    float m_unit = 1;
    std::array<int, kBands> m_positions{};
    std::array<QRectF, kBands> m_tracks;
    std::array<QRectF, kBands> m_levels;
    std::array<QPointF, kBands> m_handles;
    int m_current = 0;
    bool m_dragging = false;
    bool m_enabled = true;
    bool m_announced = false;
    QColor m_primary{175, 0, 5};
    QColor m_bg;
};
