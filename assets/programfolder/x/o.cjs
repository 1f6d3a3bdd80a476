/* Corvalith skin: a calm light look with teal accents.
   Sizes and fonts stay as the window lays them out; only colours, borders and
   radii change, so every caption still fits its fixed box. */

QToolTip {
    color: #f8fafc;
    background-color: #1e1b4b;
    border: 1px solid #4338ca;
    padding: 3px;
}

/* Image list */
#ListView1 {
    background-color: #ffffff;
    alternate-background-color: #f1f5f9;
    color: #1e293b;
    border: 1px solid #a8b3c4;
    border-radius: 4px;
    selection-background-color: #0f766e;
    selection-color: #ffffff;
    outline: none;
}
#ListView1:focus {
    border: 2px solid #4338ca;
}
#ListView1::item {
    padding: 1px 2px;
}
#ListView1::item:hover {
    background-color: #ccfbf1;
    color: #134e4a;
}
#ListView1::item:selected {
    background-color: #0f766e;
    color: #ffffff;
}
#ListView1 QHeaderView::section {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f8fafc, stop:1 #e2e8f0);
    color: #312e81;
    border: none;
    border-bottom: 1px solid #a8b3c4;
    border-right: 1px solid #cbd5e1;
    padding: 2px 6px;
}

/* Push buttons */
QPushButton {
    color: #1e293b;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e8edf3);
    border: 1px solid #a8b3c4;
    border-radius: 4px;
    padding: 0px 4px;
}
QPushButton:hover {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dff7f3);
    border-color: #14b8a6;
}
QPushButton:pressed {
    background-color: #ccfbf1;
    border-color: #0f766e;
}
/* The keyboard's place: a ring in the indigo accent, one pixel wider, the padding one less so that
   nothing moves. */
QPushButton:focus {
    border: 2px solid #4338ca;
    padding: 0px 3px;
}
QPushButton:disabled {
    color: #94a3b8;
    background-color: #eef1f5;
    border-color: #cbd5e1;
}

/* Start Joining is the primary action */
#PushButton2 {
    color: #ffffff;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #14b8a6, stop:1 #0f766e);
    border: 1px solid #0b5f58;
}
#PushButton2:hover {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2dd4bf, stop:1 #0d9488);
    border-color: #0b5f58;
}
#PushButton2:pressed {
    background-color: #0f766e;
    border-color: #134e4a;
}
#PushButton2:focus {
    border: 2px solid #312e81;
}
#PushButton2:disabled {
    color: #e2e8f0;
    background-color: #8fb8b3;
    border-color: #7aa39e;
}

/* Help and the folder picker are secondary: quieter face */
#PushButton8, #PushButton9 {
    color: #312e81;
}

/* Option frames */
QGroupBox {
    color: #312e81;
    border: 1px solid #b8c2d1;
    border-radius: 6px;
    margin-top: 7px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 8px;
    padding: 0px 3px;
}

QRadioButton {
    color: #1e293b;
    spacing: 6px;
}
QRadioButton::indicator {
    width: 12px;
    height: 12px;
    border-radius: 7px;
    border: 1px solid #8a97aa;
    background-color: #ffffff;
}
QRadioButton::indicator:hover {
    border-color: #14b8a6;
}
QRadioButton::indicator:checked {
    border: 1px solid #0f766e;
    background-color: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
                                      stop:0 #0f766e, stop:0.45 #14b8a6, stop:0.55 #ffffff, stop:1 #ffffff);
}
QRadioButton:focus, QCheckBox:focus {
    background-color: #e0e7ff;
    border-radius: 3px;
}
QRadioButton:disabled {
    color: #94a3b8;
}

/* Size slider */
#Slider2::groove:horizontal {
    height: 4px;
    background-color: #cbd5e1;
    border-radius: 2px;
}
#Slider2::sub-page:horizontal {
    background-color: #14b8a6;
    border-radius: 2px;
}
#Slider2::handle:horizontal {
    width: 14px;
    height: 14px;
    margin: -6px 0px;
    border-radius: 8px;
    border: 1px solid #0f766e;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e2e8f0);
}
#Slider2::handle:horizontal:hover {
    border-color: #14b8a6;
    background-color: #f0fdfa;
}
#Slider2::handle:horizontal:focus {
    border: 2px solid #4338ca;
    background-color: #e0e7ff;
}
#Slider2::sub-page:horizontal:disabled {
    background-color: #a8b3c4;
}

/* Output folder */
#Text1 {
    color: #1e293b;
    background-color: #ffffff;
    border: 1px solid #a8b3c4;
    border-radius: 3px;
    padding: 0px 4px;
    selection-background-color: #14b8a6;
    selection-color: #ffffff;
}
#Text1:focus {
    border: 2px solid #4338ca;
    padding: 0px 3px;
}

#ProgressBar1 {
    color: #1e293b;
    background-color: #e2e8f0;
    border: 1px solid #a8b3c4;
    border-radius: 4px;
    text-align: center;
}
#ProgressBar1::chunk {
    border-radius: 3px;
    background-color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #14b8a6, stop:1 #4338ca);
}

/* The Layout dialog's controls keep the platform's look; their focus frames take the accent. */
QSpinBox, QComboBox, QLineEdit, QTabBar, QCheckBox {
    selection-background-color: #4338ca;
}
QComboBox:focus {
    color: #312e81;
    background-color: #e0e7ff;
}
QTabBar::tab:focus {
    color: #4338ca;
}
