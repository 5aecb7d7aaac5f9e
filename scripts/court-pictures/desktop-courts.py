#!/usr/bin/env python3
# Draws the court backgrounds of the live screen into an images folder: "imBackgroundLeft.bmp" and
# "imBackgroundRight.bmp" (the two halves a two-team game shows behind its court columns) and
# "court.bmp" (the whole court of a one-team game). They are 8-bit bitmaps with run-length encoding,
# a few colours each, so every country folder holds them in a few kilobytes.
#
#   python3 scripts/court-pictures/desktop-courts.py data/Images/ITA   (likewise USA and EUR)
import struct, math, sys
# palette: 0 floor, 1 lines, 2 paint, 3 darker floor border, 4 centre circle fill
PAL = [(0xC8,0x9B,0x62),(0xF5,0xF0,0xE6),(0x2E,0x5E,0x9E),(0x8A,0x5A,0x2B),(0xB5,0x86,0x4E)]
def court(W,H,half):
    # full court 28 x 15 m; half: 14 x 15 m. Picture = court plus 1 m run-off
    mw = 14.0 if half else 28.0
    sx = W/(mw+2); sy = H/17.0
    img=[[3]*W for _ in range(H)]
    def px(x,y): return int(round((x+1)*sx)), int(round((y+1)*sy))
    x0,y0=px(0,0); x1,y1=px(mw,15)
    for y in range(y0,y1):
        for x in range(x0,x1): img[y][x]=0
    lw=max(2,int(round(0.08*sx)))
    def dot(x,y,c=1):
        for dy in range(-lw//2,lw-lw//2):
            for dx in range(-lw//2,lw-lw//2):
                X,Y=x+dx,y+dy
                if 0<=X<W and 0<=Y<H: img[Y][X]=c
    def line(ax,ay,bx,by):
        (X0,Y0),(X1,Y1)=px(ax,ay),px(bx,by)
        n=max(abs(X1-X0),abs(Y1-Y0),1)
        for i in range(n+1): dot(X0+(X1-X0)*i//n, Y0+(Y1-Y0)*i//n)
    def arc(cx,cy,r,a0,a1,fill=None):
        n=int(r*max(sx,sy)*abs(a1-a0))+8
        for i in range(n+1):
            a=a0+(a1-a0)*i/n
            X,Y=px(cx+r*math.cos(a),cy+r*math.sin(a)); dot(X,Y)
    def rect_fill(ax,ay,bx,by,c):
        (X0,Y0),(X1,Y1)=px(ax,ay),px(bx,by)
        for y in range(min(Y0,Y1),max(Y0,Y1)):
            for x in range(min(X0,X1),max(X0,X1)): img[y][x]=c
    def basket(bx,dirn):
        # paint 5.8 x 4.9, three-point line 6.75, rim at 1.575 from baseline
        ex=bx+dirn*5.8
        rect_fill(bx,5.05,ex,9.95,2)
        line(bx,5.05,ex,5.05); line(bx,9.95,ex,9.95); line(ex,5.05,ex,9.95)
        arc(ex,7.5,1.8,-math.pi/2,math.pi/2) if dirn>0 else arc(ex,7.5,1.8,math.pi/2,3*math.pi/2)
        rx=bx+dirn*1.575
        # corners straight, then arc
        cy=math.sqrt(6.75**2-6.6**2) # x extent where arc meets corner lines at 0.9 from sideline
        line(bx,0.9,rx+dirn*cy,0.9); line(bx,14.1,rx+dirn*cy,14.1)
        a=math.asin(6.6/6.75)
        if dirn>0: arc(rx,7.5,6.75,-a,a)
        else: arc(rx,7.5,6.75,math.pi-a,math.pi+a)
        arc(rx,7.5,0.225,0,2*math.pi)
        line(bx+dirn*1.2,6.6,bx+dirn*1.2,8.4)
    # boundary
    line(0,0,mw,0); line(0,15,mw,15); line(0,0,0,15); line(mw,0,mw,15)
    if half:
        basket(0,1)
    else:
        basket(0,1); basket(28,-1)
        line(14,0,14,15); arc(14,7.5,1.8,0,2*math.pi)
    return img
def bmp_rle8(img,path):
    H=len(img); W=len(img[0])
    data=bytearray()
    for row in reversed(img):
        x=0
        while x<W:
            v=row[x]; n=1
            while x+n<W and n<255 and row[x+n]==v: n+=1
            data+=bytes([n,v]); x+=n
        data+=b'\x00\x00'
    data[-2:]=b'\x00\x01'
    pal=b''.join(bytes([b,g,r,0]) for (r,g,b) in PAL)+b'\x00'*4*(256-len(PAL))
    off=14+40+len(pal)
    hdr=b'BM'+struct.pack('<IHHI',off+len(data),0,0,off)
    info=struct.pack('<IiiHHIIiiII',40,W,H,1,8,1,len(data),2835,2835,256,0)
    open(path,'wb').write(hdr+info+pal+data)
out=sys.argv[1]
half=court(480,520,True)
bmp_rle8(half,out+'/imBackgroundLeft.bmp')
bmp_rle8([list(reversed(r)) for r in half],out+'/imBackgroundRight.bmp')
bmp_rle8(court(960,520,False),out+'/court.bmp')
