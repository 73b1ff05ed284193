unit Drawings;

interface

uses
  Classes, Graphics, Shapes;

type
  (* A drawing owns its shapes. *)
  TDrawing = class
  private
    FShapes: TList;
  public
    constructor Create;
    destructor Destroy; override;
    procedure Add(Shape: TShape);
    procedure Paint;
  end;

implementation

constructor TDrawing.Create;
begin
  FShapes := TList.Create;
end;

destructor TDrawing.Destroy;
begin
  FShapes.Free;
  inherited;
end;

procedure TDrawing.Add(Shape: TShape);
begin
  FShapes.Add(Shape);
end;

procedure TDrawing.Paint;
var
  I: Integer;
begin
  for I := 0 to FShapes.Count - 1 do
    TShape(FShapes[I]).Draw(nil);
end;

end.
