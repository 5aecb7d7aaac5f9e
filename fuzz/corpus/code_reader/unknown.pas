package X;
